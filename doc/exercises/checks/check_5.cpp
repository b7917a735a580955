// The check of Exercise 5: a snapshot of the playlist of exercise_5.h is reached by no change made after
// Save, nor by one made after a restore from it, so that it restores the same songs every time.
#include <string>
#include <vector>

#include "exercise_5.h"
#include "verdict.h"

namespace {

std::string Joined(const std::vector<std::string>& songs) {
  std::string joined;
  for (const std::string& song : songs) {
    joined += (joined.empty() ? "" : " ") + song;
  }
  return joined;
}

}  // namespace

int main() {
  Playlist playlist;
  playlist.Add("a");
  playlist.Add("b");
  const Playlist::Snapshot saved = playlist.Save();

  playlist.Add("c");
  playlist.Restore(saved);
  if (Joined(playlist.Songs()) != "a b") {
    NotYet(5, "a song added after Save reached the snapshot, which restored \"" + Joined(playlist.Songs()) +
                  "\": Save must give the snapshot a list of its own");
  }
  playlist.Add("d");
  playlist.Restore(saved);
  if (Joined(playlist.Songs()) != "a b") {
    NotYet(5, "a song added after a restore reached the snapshot, so a second restore gave \"" +
                  Joined(playlist.Songs()) + "\": Restore must copy the snapshot's list, not share it");
  }
  return Done(5, "no later change reaches the snapshot, and it restores \"a b\" every time");
}
