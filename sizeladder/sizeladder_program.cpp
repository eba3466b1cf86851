/*
 * Puts the exercise together for the shared main block: the identity with its help text, the font
 * faces, the icon and a function that makes the window go into one RunProgram call, and what that
 * call returns is passed on as the exit code.
 */
#include "sizeladder_program.h"

#include <memory>

#include "exercise_window.h"
#include "fonts.h"
#include "main_block.h"
#include "program_identity.h"
#include "sizeladder_icons.h"

namespace {

constexpr ProgramIdentity kSizeladder{
    "sizeladder", "org.astrolesson.Sizeladder",
    "Структура: упражнение урока астрономии. Пять карточек («планета», «звезда»,\n"
    "«планетная система», «галактика», «Вселенная») нужно расставить сверху вниз\n"
    "по возрастанию размеров и проверить ответ.\n"
    "\n"
    "Пока окно программы открыто, экран переключён на разрешение 1024 × 768;\n"
    "когда окно закрывается, возвращается прежнее разрешение.\n"
    "Программа закрывается кнопкой закрытия окна или сочетанием Alt+F4.\n"
    "Программа, завершённая принудительно (kill -9, «Снять задачу»), разрешение\n"
    "не возвращает. Чтобы вернуть его, запустите и закройте lensdeck или sizeladder\n"
    "(если одна из них уже открыта, достаточно закрыть её).\n"};

}  // namespace

OwnFaces SizeladderFaces() { return LessonFaces({Typeface::kTahoma, Typeface::kMsSansSerif}); }

QIcon SizeladderIcon() {
  return IconFromPixels({sizeladder_icons::sizeladder_16_argb, sizeladder_icons::sizeladder_32_argb,
                         sizeladder_icons::sizeladder_48_argb, sizeladder_icons::sizeladder_64_argb,
                         sizeladder_icons::sizeladder_128_argb});
}

// The window goes in as a function and not as a finished object because Qt allows no QWidget to be
// constructed before the QApplication, and nothing here has made one by the time RunProgram is
// called.
int RunSizeladder(int argc, char** argv) {
  // The window switches the display as it is built; the main block then shows it.
  return RunProgram(
      kSizeladder, argc, argv, SizeladderFaces, SizeladderIcon,
      []() -> std::unique_ptr<QWidget> { return std::make_unique<ExerciseWindow>(); });
}
