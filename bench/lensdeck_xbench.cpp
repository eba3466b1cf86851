// The lesson window as a pupil meets it, measured through a real X server ($DISPLAY; for example
// tests/support/with-x.sh xvfb -- lensdeck_xbench). Every figure is taken from outside the
// program: whole processes, their windows seen being mapped, their pixels read back from the
// server and compared with what our decoder makes of the pictures. Kinds of process take turns
// and every time is a median.
//   1. Start-up: from the process's start until slide 0 is on the screen, against an empty window
//      of the same size and the text floor (that window with the title's line of text); its floor
//      adds the frame and slide 0 decoded in a new process, as a start decodes them.
//   2. The same start of the program's own main block, with its stages marked inside it: where
//      the time goes.
//   3. A click (XTest) on each section button until its slide is on the screen, against a bare
//      libjpeg decode of that slide in this process; and as its floor, the same click in a window
//      that shows slides decoded beforehand (the child's switch-hold).
//   4. The peak memory after every section twice, against the empty window and against the text
//      floor with the decodes that must coexist.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bare_jpeg.h"
#include "child_process.h"
#include "gif_picture.h"
#include "jpeg_picture.h"
#include "lensdeck_pictures.h"
#include "lesson_layout.h"
#include "lesson_sections.h"
#include "median.h"
#include "pixel_probe.h"
#include "screen_wait.h"
#include "x_screen.h"
#include "xbench_options.h"
#include "xbench_runs.h"

namespace {

using Clock = std::chrono::steady_clock;

using namespace lesson_layout;

constexpr WindowSize kWindow = kLessonWindow;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kSampleRows = 8;

std::span<const std::uint8_t> Slide(int section) {
  return lensdeck_pictures::File(kLessonSections.at(static_cast<std::size_t>(section)).slide);
}

using SlideProbes = std::array<PixelProbe, kSectionCount>;

// A slide as our decoder draws it, one 0x..RRGGBB word a pixel.
struct DecodedSlide {
  int width = 0, height = 0;
  std::vector<std::uint32_t> words;
};

DecodedSlide DecodeSlide(int index) {
  DecodedSlide slide;
  constexpr PixelLayout kWord =
      std::endian::native == std::endian::little ? PixelLayout::kBgra : PixelLayout::kArgb;
  JpegPicture(Slide(index)).DecodeInto(kWord, [&slide](int width, int height) {
    slide.width = width;
    slide.height = height;
    slide.words.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return PixelRows{reinterpret_cast<std::uint8_t*>(slide.words.data()),
                     static_cast<std::size_t>(width) * 4};
  });
  return slide;
}

PixelProbe SlideProbe(const DecodedSlide& slide) {
  PixelProbe probe;
  probe.AddPicture(kSlideLeft, kSlideTop, slide.width, slide.height, kSampleRows,
                   [&slide](int x, int y) {
                     return slide.words[static_cast<std::size_t>(y) * slide.width + x] & 0xFFFFFFu;
                   });
  return probe;
}

PixelProbe EmptyProbe(bool with_text) {
  PixelProbe probe;
  for (int y : {kWindow.height / 8, kWindow.height / 2, kWindow.height - 8})
    probe.AddPlainRow(0, y, kWindow.width, kWhite);
  if (with_text) probe.AddInkRow(kTitleLeft, kTitleTop + kTitleHeight / 2, kTitleWidth, kWhite);
  return probe;
}

// Start-up, then each section twice by real clicks on its button, each click followed by a bare
// decode of its slide in this process, so that the two meet the same load. `bare` may be null.
void ClickRun(XScreen& screen, const std::string& program,
              const std::vector<std::string>& arguments, ChildProcess::End end,
              const SlideProbes& slides, Series& series, std::vector<double>& clicks,
              std::vector<double>* bare) {
  screen.ForgetMaps();
  ChildProcess child(program, arguments);
  const SeenOnScreen seen = WatchStart(screen, child, slides[0], kWindow, program, series);
  const int left = seen.window.left, top = seen.window.top;
  for (int visit = 0; visit < 2 * kSectionCount; ++visit) {
    // Slide 0 is on show at start, so the sections are visited from 1 and 0 comes last.
    const int section = (visit + 1) % kSectionCount;
    screen.MovePointer(left + ButtonLeft(section) + kButtonWidth / 2,
                       top + kButtonTop + kButtonHeight / 2);
    screen.Sync();
    usleep(30000);  // the button's hover look is drawn before the click is timed
    const Clock::time_point pressed = Clock::now();
    screen.Click();
    const std::optional<double> shown =
        WaitUntilVisible(screen, slides[section], left, top, pressed);
    if (!shown)
      throw XBenchFailure("a click on section " + std::to_string(section) + " showed nothing");
    clicks.push_back(*shown);
    if (bare == nullptr) continue;
    const Clock::time_point start = Clock::now();
    const BarePixels pixels = BareJpegDecode(Slide(section));
    bare->push_back(MillisecondsBetween(start, Clock::now()));
    if (pixels.rgb == nullptr) throw XBenchFailure("libjpeg could not decode a slide");
  }
  series.peak_kib = std::max(series.peak_kib, child.PeakResidentKib());
  if (!child.Stop(end)) throw XBenchFailure(program + " did not end as it should on SIGTERM");
}

// The frame and slide 0 decoded one after the other in this process, as the program decodes them
// (the slide to 24-bit rows, each padded to whole words as the toolkit's images are). This process
// decodes again and again, and so reuses pages it already holds.
double WarmDecodesMs() {
  const Clock::time_point start = Clock::now();
  const GifPicture frame = GifPicture::Decode(lensdeck_pictures::frame_gif());
  std::vector<std::uint8_t> slide;
  JpegPicture(Slide(0)).DecodeInto(PixelLayout::kRgb, [&slide](int width, int height) {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    slide.resize(stride * static_cast<std::size_t>(height));
    return PixelRows{slide.data(), stride};
  });
  const double elapsed = MillisecondsBetween(start, Clock::now());
  if (frame.frame().bitmap.pixels.empty() || slide.empty())
    throw XBenchFailure("the start's decodes failed");
  return elapsed;
}

// The same two decodes as a start pays them: in a new process whose toolkit is up (the child's
// start-decodes), every page of the pictures and of libjpeg's buffers taken fresh from the system.
// The start-up's floor: what decoding them beside the toolkit's start, on a second thread, could
// hide at most.
double StartDecodesMs() {
  ChildProcess child(LENSDECK_BENCH_CHILD, {"start-decodes"});
  const Clock::time_point deadline = child.started() + std::chrono::seconds(10);
  while (child.Running() && Clock::now() < deadline) usleep(1000);
  if (!child.Stop(ChildProcess::End::kExitZero))
    throw XBenchFailure("the child's start decodes failed");
  const std::size_t at = child.output().find("decodes ");
  double ms = 0;
  if (at == std::string::npos || std::sscanf(child.output().c_str() + at, "decodes %lf", &ms) != 1)
    throw XBenchFailure("the child's start decodes printed no time");
  return ms;
}

int Measure(const XBenchOptions& options) {
  XScreen screen;
  SlideProbes slides;
  for (int i = 0; i < kSectionCount; ++i)
    slides[static_cast<std::size_t>(i)] = SlideProbe(DecodeSlide(i));
  const PixelProbe empty_probe = EmptyProbe(false), text_probe = EmptyProbe(true);
  Series program, empty, text, switcher, compared;
  std::vector<double> clicks, bare, decodes, warm_decodes, switch_floor, compared_clicks;
  Stages stages;
  for (int round = 0; round < options.rounds; ++round) {
    HoldRun(screen, EMPTY_WINDOW_PROGRAM, "lensdeck-hold", empty_probe, kWindow, empty);
    HoldRun(screen, LENSDECK_BENCH_CHILD, "text-hold", text_probe, kWindow, text);
    ClickRun(screen, options.program, {}, ChildProcess::End::kExitZero, slides, program, clicks,
             &bare);
    ClickRun(screen, LENSDECK_BENCH_CHILD, {"switch-hold"}, ChildProcess::End::kSignal, slides,
             switcher, switch_floor, nullptr);
    StagesRun(screen, LENSDECK_BENCH_CHILD, slides[0], kWindow, stages);
    if (!options.compare.empty())
      ClickRun(screen, options.compare, {}, ChildProcess::End::kExitZero, slides, compared,
               compared_clicks, nullptr);
    decodes.push_back(StartDecodesMs());
    warm_decodes.push_back(WarmDecodesMs());
    std::fprintf(stderr, "round %d of %d: start-up %.1f ms, empty window %.1f ms\n", round + 1,
                 options.rounds, program.visible.back(), empty.visible.back());
  }

  const double start = Median(program.visible), empty_start = Median(empty.visible),
               text_start = Median(text.visible);
  std::printf("\nLensdeck through X, %d rounds, medians (ms from the process's start)\n",
              options.rounds);
  PrintStart("the program: slide 0 on the screen", program);
  PrintStart("an empty window of the same size", empty);
  PrintStart("text floor: the empty window with the title's line", text);
  if (!options.compare.empty()) PrintStart("the compared build: slide 0 on the screen", compared);
  std::printf("  %-58s %7.2f ms\n", "the frame and slide 0 decoded in a new process",
              Median(decodes));
  PrintSpread(decodes);
  std::printf("  %-58s %7.2f ms\n", "  the same decoded again and again in this process",
              Median(warm_decodes));
  PrintSpread(warm_decodes);
  std::printf("Stages of the marked main block (ms from the process's start)\n");
  PrintStages(stages);
  std::printf("Section click until its slide is on the screen\n");
  std::printf("  %-58s %7.3f ms\n", "a real click", Median(clicks));
  PrintSpread(clicks);
  std::printf("  %-58s %7.3f ms\n", "a bare libjpeg decode of the same slide", Median(bare));
  PrintSpread(bare);
  std::printf("  %-58s %7.3f ms\n", "floor: a click showing a slide decoded beforehand",
              Median(switch_floor));
  PrintSpread(switch_floor);
  if (!options.compare.empty())
    std::printf("  %-58s %7.3f ms\n", "a real click in the compared build",
                Median(compared_clicks));

  // What must coexist at the peak beside the text floor: the frame's 8-bit bitmap, one slide at
  // 24 bits a pixel and libjpeg's coefficients for the largest progressive slide.
  double coefficients = 0, slide_bytes = 0;
  for (int i = 0; i < kSectionCount; ++i) {
    const JpegPicture slide(Slide(i));
    coefficients = std::max(coefficients, static_cast<double>(CoefficientBufferBytes(Slide(i))));
    slide_bytes = std::max(slide_bytes, 3.0 * slide.width() * slide.height());
  }
  const GifPicture frame = GifPicture::Decode(lensdeck_pictures::frame_gif());
  const double frame_bytes = static_cast<double>(frame.frame().bitmap.pixels.size());
  const double decodes_kib = (frame_bytes + slide_bytes + coefficients) / 1024.0;
  const double memory_floor_kib = static_cast<double>(text.peak_kib) + decodes_kib + 1024.0;
  std::printf("Peak resident memory (highest of each kind)\n");
  std::printf("  %-58s %7.2f MiB\n", "the program after every section twice",
              static_cast<double>(program.peak_kib) / 1024.0);
  if (!options.compare.empty())
    std::printf("  %-58s %7.2f MiB\n", "the compared build after every section twice",
                static_cast<double>(compared.peak_kib) / 1024.0);
  std::printf("  %-58s %7.2f MiB\n", "empty window", static_cast<double>(empty.peak_kib) / 1024.0);
  std::printf("  %-58s %7.2f MiB\n", "text floor", static_cast<double>(text.peak_kib) / 1024.0);
  std::printf("  %-58s %7.2f MiB\n", "the decodes that coexist (frame, slide, coefficients)",
              decodes_kib / 1024.0);

  const double start_floor = text_start + Median(decodes);
  const double switch_floor_ms = Median(switch_floor) + Median(bare);
  std::printf("Ratios to the empty window\n");
  PrintRatio("start-up / empty window", start, empty_start, 0);
  if (!options.compare.empty())
    PrintRatio("the compared build's start-up / empty window", Median(compared.visible),
               empty_start, 0);
  PrintRatio("(text floor + start decodes) / empty window", start_floor, empty_start, 0);
  std::printf("Goals\n");
  PrintRatio("text floor / empty window", text_start, empty_start, 1.10);
  PrintRatio("start-up / its floor (text floor + start decodes)", start, start_floor, 1.10);
  if (!options.compare.empty())
    PrintRatio("the compared build's start-up / that floor", Median(compared.visible), start_floor,
               1.10);
  PrintRatio("slide switch / its floor (click without decode + bare decode)", Median(clicks),
             switch_floor_ms, 1.10);
  PrintRatio("slide switch / bare libjpeg decode", Median(clicks), Median(bare), 0);
  const double over_empty_mib = static_cast<double>(program.peak_kib - empty.peak_kib) / 1024.0;
  std::printf("  %-58s %+6.2f MiB   goal <= +9.50 MiB%s\n", "peak memory over the empty window",
              over_empty_mib, over_empty_mib <= 9.5 ? "" : "   missed");
  std::printf("  %-58s %+6.2f MiB   (text floor + decodes + 1 MiB)\n",
              "  for comparison: the floor's allowance over the empty window",
              (memory_floor_kib - static_cast<double>(empty.peak_kib)) / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return XBenchMain(argc, argv, "lensdeck_xbench", LENSDECK_PROGRAM, Measure);
}
