// Exercise 5, the file to edit: make Save give a snapshot that no later change reaches, and Restore one
// that can be restored from twice. Check it with: cmake --build build --target check-exercise-5
// As it stands Save and Restore share the playlist's list of songs with the snapshot.
#ifndef EXERCISES_EXERCISE_5_H_
#define EXERCISES_EXERCISE_5_H_

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A playlist keeps its songs behind a std::shared_ptr, so that a snapshot could share them.
class Playlist final {
 public:
  class Snapshot {
   private:
    friend class Playlist;
    explicit Snapshot(std::shared_ptr<std::vector<std::string>> saved) : songs(std::move(saved)) {}
    std::shared_ptr<std::vector<std::string>> songs;
  };

  void Add(std::string song) { songs->push_back(std::move(song)); }
  [[nodiscard]] const std::vector<std::string>& Songs() const { return *songs; }

  [[nodiscard]] Snapshot Save() const { return Snapshot(songs); }
  void Restore(const Snapshot& snapshot) { songs = snapshot.songs; }

 private:
  std::shared_ptr<std::vector<std::string>> songs = std::make_shared<std::vector<std::string>>();
};

#endif  // EXERCISES_EXERCISE_5_H_
