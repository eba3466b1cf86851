#pragma once
// The contract by which a main window holds the display: save the size found at creation, switch
// to the program's size, and switch back when the window is destroyed. Where the platform keeps a
// record of the session's holders (display_session.h), the programs coordinate through it: the
// display has the size of the newest program still open, and the last one to close brings back
// the size the display had before the first one started.
#include <cstdint>
#include <memory>
#include <vector>

#include "display_session.h"
#include "screen_resolution.h"

class SavedDisplaySize {
 public:
  SavedDisplaySize();
  // Without Restore the program's record stays behind, as when the process is killed; the next
  // program that starts sees that this one has gone.
  // A program that exits without destroying its window (its toolkit's connection to the window
  // system broken, so that the toolkit ends the process) still restores: the restore runs as the
  // process exits, over the program's own connection.
  ~SavedDisplaySize();
  SavedDisplaySize(const SavedDisplaySize&) = delete;
  SavedDisplaySize& operator=(const SavedDisplaySize&) = delete;

  // The first steps of a window's creation: SavedWidth and SavedHeight take the low 16 bits of the
  // current size, then the display is switched to target_width × target_height. `window` is the
  // size of the whole window the target is for: a screen without the target size takes its
  // smallest mode that holds the window; where none does, the target size scaled to the screen
  // where the platform can scale, else its largest mode; CurrentScreenArea says what it got.
  void SaveAndSwitch(std::uint16_t target_width, std::uint16_t target_height,
                     ScreenSize window = {});
  // The window's destruction: the display goes to the size of the newest holder left, or back to
  // the size found before the first; without a session record, SetScreenResolution(SavedWidth,
  // SavedHeight). Runs at most once, and only after a save, so no path can restore twice or
  // restore a size never saved.
  void Restore();

  // While the program holds the display, the session's news arrives on these handles
  // (SessionMember::NewsHandles); NewsQueued says whether news is known already.
  std::vector<std::intptr_t> NewsHandles() const;
  bool NewsQueued() const;
  // The program's own window (a platform window id), whose destruction by another program is news.
  void WatchWindow(std::uint64_t window);
  // Takes the news: a holder that has ended, however it ended, is dropped from the record, and the
  // display takes the size of the newest one left. True when the program's own window has been
  // destroyed by another program, which ends the program as a close does.
  bool TakeNews();

  std::uint16_t SavedWidth() const { return saved_width_; }
  std::uint16_t SavedHeight() const { return saved_height_; }

 private:
  std::uint16_t saved_width_ = 0;
  std::uint16_t saved_height_ = 0;
  bool saved_ = false;
  bool restored_ = false;
  std::unique_ptr<SessionMember> member_;
};
