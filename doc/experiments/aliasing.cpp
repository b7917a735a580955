// Experiment: a snapshot that shares its data with the originator is no snapshot. The playlist keeps its
// songs behind a std::shared_ptr; a shallow snapshot copies that pointer, so a later change in place
// changes the snapshot too. A deep snapshot copies the songs themselves.
// Build and run, after the README's build, from the top of the sources:
//   cmake --build build --target experiment_aliasing && build/doc/experiment_aliasing
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Playlist {
 public:
  class Snapshot {
   private:
    friend class Playlist;
    explicit Snapshot(std::shared_ptr<std::vector<std::string>> saved) : songs(std::move(saved)) {}
    std::shared_ptr<std::vector<std::string>> songs;
  };

  void Add(std::string song) { songs->push_back(std::move(song)); }
  void Show(const char* label) const {
    std::cout << label << ":";
    for (const std::string& song : *songs) {
      std::cout << ' ' << song;
    }
    std::cout << '\n';
  }

  // Wrong: the snapshot and the playlist share one list of songs.
  [[nodiscard]] Snapshot SaveShallow() const { return Snapshot(songs); }
  // Right: the snapshot has a list of its own.
  [[nodiscard]] Snapshot Save() const { return Snapshot(std::make_shared<std::vector<std::string>>(*songs)); }
  // Takes a copy of the snapshot's songs, so that the snapshot stays as it is for a second restore.
  void Restore(const Snapshot& snapshot) {
    songs = std::make_shared<std::vector<std::string>>(*snapshot.songs);
  }

 private:
  std::shared_ptr<std::vector<std::string>> songs = std::make_shared<std::vector<std::string>>();
};

int main() {
  Playlist playlist;
  playlist.Add("a");
  playlist.Add("b");
  const Playlist::Snapshot shallow = playlist.SaveShallow();
  const Playlist::Snapshot deep = playlist.Save();

  playlist.Add("c");
  playlist.Show("changed");
  playlist.Restore(shallow);
  playlist.Show("from the shallow snapshot");  // still has c: the change reached the snapshot
  playlist.Restore(deep);
  playlist.Show("from the deep snapshot");
  return 0;
}
