/*
 * Supplies the shared main block with what is particular to this program: a constant identity and
 * three callables for faces, icon and window. The window is passed as a factory, so RunProgram
 * chooses when to build it and receives its ownership.
 */
#include "lensdeck_program.h"

#include <memory>

#include "fonts.h"
#include "lensdeck_icons.h"
#include "lesson_window.h"
#include "main_block.h"
#include "program_identity.h"

namespace {

// The size in this help text repeats kLessonScreenWidth and kLessonScreenHeight of the lesson
// window, so change them together.
constexpr ProgramIdentity kLensdeck{
    "lensdeck", "org.astrolesson.Lensdeck",
    "Телескопы: слайды урока астрономии о телескопах (рефрактор, трубы Галилея\n"
    "и Кеплера, увеличение, рефлектор).\n"
    "\n"
    "Пока окно программы открыто, экран переключён на разрешение 1152 × 864;\n"
    "когда окно закрывается, возвращается прежнее разрешение.\n"
    "Программа закрывается кнопкой «выход», клавишей Esc, кнопкой закрытия окна\n"
    "или сочетанием Alt+F4.\n"
    "Программа, завершённая принудительно (kill -9, «Снять задачу»), разрешение\n"
    "не возвращает. Чтобы вернуть его, запустите и закройте lensdeck или sizeladder\n"
    "(если одна из них уже открыта, достаточно закрыть её).\n"};

}  // namespace

// Arial is the one face the lesson window requests; a control using another needs it added here.
OwnFaces LensdeckFaces() { return LessonFaces({Typeface::kArial}); }

QIcon LensdeckIcon() {
  return IconFromPixels({lensdeck_icons::lensdeck_16_argb, lensdeck_icons::lensdeck_32_argb,
                         lensdeck_icons::lensdeck_48_argb, lensdeck_icons::lensdeck_64_argb,
                         lensdeck_icons::lensdeck_128_argb});
}

int RunLensdeck(int argc, char** argv) {
  // The window switches the display as it is built; it is still hidden.
  return RunProgram(kLensdeck, argc, argv, LensdeckFaces, LensdeckIcon,
                    []() -> std::unique_ptr<QWidget> { return std::make_unique<LessonWindow>(); });
}
