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
  [[nodiscard]] const std::vector<std::string>& Flushed() const { return buffer_.Flushed(); }

  // What was written since the last flush.
  [[nodiscard]] std::string Unflushed() const { return buffer_.str(); }

 private:
  // A string buffer that moves what it holds into `flushed_` at each flush.
  class FlushRecordingBuffer : public std::stringbuf {
   public:
    [[nodiscard]] const std::vector<std::string>& Flushed() const { return flushed_; }

   protected:
    int sync() override {
      flushed_.push_back(str());
      str("");
      return 0;
    }

   private:
    std::vector<std::string> flushed_;
  };

  FlushRecordingBuffer buffer_;
  std::streambuf* previous_;
};

#endif  // TESTING_STDOUT_CAPTURE_H_
