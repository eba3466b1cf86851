// What the toolkit's font set-up costs a start on Windows, in a process of its own (run it many
// times; under Wine, Wine's font machinery answers):
//   font_start_bench.exe
// prints, in milliseconds: one EnumFontFamiliesExW pass over every installed family, as the
// toolkit makes it (with the number of families); the toolkit's start up to its application
// object; its first listing of the families, which is that pass; and the first text measured in
// the lesson window's face, which loads that one face.
#include <windows.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point started = Clock::now();
  HDC screen = GetDC(nullptr);
  LOGFONTW every{};
  every.lfCharSet = DEFAULT_CHARSET;
  int families = 0;
  EnumFontFamiliesExW(screen, &every, CountFamily, reinterpret_cast<LPARAM>(&families), 0);
  ReleaseDC(nullptr, screen);
  const Clock::time_point enumerated = Clock::now();

  QApplication application(argc, argv);
  const Clock::time_point toolkit = Clock::now();
  const int listed = static_cast<int>(QFontDatabase::families().size());
  const Clock::time_point populated = Clock::now();
  const int width = QFontMetrics(QFont(QStringLiteral("Arial"), 16))
                        .horizontalAdvance(QString::fromUtf8("Телескоп-рефрактор"));
  const Clock::time_point measured = Clock::now();

  std::printf("enumeration %.3f ms (%d families)\n", Ms(started, enumerated), families);
  std::printf("toolkit start %.3f ms\n", Ms(enumerated, toolkit));
  std::printf("first family listing %.3f ms (%d families)\n", Ms(toolkit, populated), listed);
  std::printf("first text in Arial %.3f ms (%d px)\n", Ms(populated, measured), width);
  return width > 0 ? 0 : 1;
}
