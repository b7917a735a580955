// StdoutCapture: takes std::cout over for a test and keeps what was written, one piece per flush.
#ifndef TESTING_STDOUT_CAPTURE_H_
#define TESTING_STDOUT_CAPTURE_H_

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

class StdoutCapture {
 public:
  StdoutCapture() : previous_(std::cout.rdbuf(&buffer_)) {}
  ~StdoutCapture() { std::cout.rdbuf(previous_); }

  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;
  StdoutCapture(StdoutCapture&&) = delete;
  StdoutCapture& operator=(StdoutCapture&&) = delete;

  // What was written and then flushed, in order: each element is what one flush sent out.
  const std::vector<std::string>& Flushed() const { return buffer_.flushed; }

  // What was written since the last flush.
  std::string Unflushed() const { return buffer_.str(); }

 private:
  // A string buffer that hands its contents over to `flushed` at each flush.
  struct FlushRecordingBuffer : std::stringbuf {
    int sync() override {
      flushed.push_back(str());
      str("");
      return 0;
    }
    std::vector<std::string> flushed;
  };

  FlushRecordingBuffer buffer_;
  std::streambuf* previous_;
};

#endif  // TESTING_STDOUT_CAPTURE_H_
