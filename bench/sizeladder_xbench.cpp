// The exercise window as a pupil meets it, measured through a real X server ($DISPLAY; for
// example tests/support/with-x.sh xvfb -- sizeladder_xbench). Every figure is taken from outside
// the program: whole processes, their windows seen being mapped, their pixels read back from the
// server and compared with what our decoder makes of the tiles. Kinds of process take turns and
// every time is a median.
//   1. Start-up: from the process's start until the five tiles are on the screen, against an
//      empty window of the same size and the text floor (that window with the exercise's three
//      faces, one line of its own text in each).
//   2. The same start of the program's own main block, with its stages marked inside it: where
//      the time goes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "board_tiles.h"
#include "gif_picture.h"
#include "median.h"
#include "pixel_probe.h"
#include "sizeladder_pictures.h"
#include "xbench_options.h"
#include "xbench_runs.h"

namespace {

// The window as the exercise window lays it out (client pixels). A wrong figure here makes a run
// fail, never pass unseen: nothing would match on the screen.
constexpr WindowSize kWindow = kExerciseWindow;
constexpr int kTaskLeft = 8, kTaskTop = 8, kTaskWidth = 693, kTaskHeight = 29;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kRowsPerTile = 3;

// Each tile at its starting slot, as our decoder draws it; its see-through pixels may be anything.
PixelProbe TilesProbe() {
  PixelProbe probe;
  for (const TileRow& row : kTileTable) {
    const GifPicture gif = GifPicture::Decode(sizeladder_pictures::File(row.picture));
    const GifFrame& frame = gif.frame();
    const IndexedBitmap& bitmap = frame.bitmap;
    probe.AddPicture(
        kColumnLeft, StartTop(row.tile), bitmap.width, bitmap.height, kRowsPerTile,
        [&](int x, int y) {
          const Rgb colour =
              bitmap.palette.at(bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x]);
          if (frame.transparent_colour == colour) return PixelProbe::kAnyPixel;
          return std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b;
        });
  }
  return probe;
}

PixelProbe EmptyProbe(bool with_text) {
  PixelProbe probe;
  for (int y : {kWindow.height / 4, kWindow.height / 2, kWindow.height - 80})
    probe.AddPlainRow(0, y, kWindow.width, kWhite);
  if (with_text) probe.AddInkRow(kTaskLeft, kTaskTop + kTaskHeight / 2, kTaskWidth, kWhite);
  return probe;
}

// The program itself, started until its tiles are on the screen, then closed by SIGTERM.
void ProgramRun(XScreen& screen, const std::string& program, const PixelProbe& tiles,
                Series& series) {
  screen.ForgetMaps();
  ChildProcess child(program, {});
  WatchStart(screen, child, tiles, kWindow, program, series);
  series.peak_kib = std::max(series.peak_kib, child.PeakResidentKib());
  if (!child.Stop(ChildProcess::End::kExitZero))
    throw XBenchFailure(program + " did not close in the orderly way on SIGTERM");
}

int Measure(const XBenchOptions& options) {
  XScreen screen;
  const PixelProbe tiles = TilesProbe(), empty_probe = EmptyProbe(false),
                   text_probe = EmptyProbe(true);
  Series program, empty, text, compared;
  Stages stages;
  for (int round = 0; round < options.rounds; ++round) {
    HoldRun(screen, EMPTY_WINDOW_PROGRAM, "sizeladder-hold", empty_probe, kWindow, empty);
    HoldRun(screen, SIZELADDER_BENCH_CHILD, "text-hold", text_probe, kWindow, text);
    ProgramRun(screen, options.program, tiles, program);
    StagesRun(screen, SIZELADDER_BENCH_CHILD, tiles, kWindow, stages);
    if (!options.compare.empty()) ProgramRun(screen, options.compare, tiles, compared);
    std::fprintf(stderr, "round %d of %d: start-up %.1f ms, empty window %.1f ms\n", round + 1,
                 options.rounds, program.visible.back(), empty.visible.back());
  }

  std::printf("\nSizeladder through X, %d rounds, medians (ms from the process's start)\n",
              options.rounds);
  PrintStart("the program: the tiles on the screen", program);
  PrintStart("an empty window of the same size", empty);
  PrintStart("text floor: the empty window with the three faces' lines", text);
  if (!options.compare.empty()) PrintStart("the compared build: the tiles on the screen", compared);
  std::printf("Stages of the marked main block (ms from the process's start)\n");
  PrintStages(stages);
  std::printf("Peak resident memory (highest of each kind)\n");
  for (const auto& [label, series] :
       {std::pair{"the program, started", &program}, std::pair{"empty window", &empty},
        std::pair{"text floor", &text}, std::pair{"the compared build, started", &compared}})
    std::printf("  %-58s %7.2f MiB\n", label, static_cast<double>(series->peak_kib) / 1024.0);
  std::printf("Ratios to the empty window\n");
  PrintRatio("start-up / empty window", Median(program.visible), Median(empty.visible), 0);
  if (!options.compare.empty())
    PrintRatio("the compared build's start-up / empty window", Median(compared.visible),
               Median(empty.visible), 0);
  std::printf("Goals\n");
  PrintRatio("text floor / empty window", Median(text.visible), Median(empty.visible), 1.10);
  PrintRatio("start-up / text floor", Median(program.visible), Median(text.visible), 1.10);
  if (!options.compare.empty())
    PrintRatio("the compared build's start-up / text floor", Median(compared.visible),
               Median(text.visible), 1.10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return XBenchMain(argc, argv, "sizeladder_xbench", SIZELADDER_PROGRAM, Measure);
}
