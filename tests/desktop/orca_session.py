#!/usr/bin/python3
"""Works a program from the keyboard alone while Orca runs, and holds what Orca says against what
must be said.

    orca_session.py lensdeck <speech log>
    orca_session.py sizeladder <speech log>

The program's window is active when this starts. Each key is pressed with xdotool and then what
Orca says is awaited in its speech log (orca_speech.py writes it): the line it must speak after
that key, within a few seconds. Orca takes each key from the toolkit's key events before the
program acts on it, so the next key is pressed only once Orca has spoken about the last one.

Lensdeck: all six sections chosen in turn with Tab and Space or Enter, each spoken with its
caption, its title and its slide's text (the slide's description read through AT-SPI, which
screen_reader.py holds against the slides' texts), then «выход» pressed from the keyboard.
Sizeladder: «?» reached and pressed, the help panel spoken with its text and closed again with the
focus back on «?»; the tiles put in order from the keyboard (Space picks up, Up carries, Space puts
down), one check in the middle and one at the end, each spoken with the verdicts that the markers
show.
"""
import re
import subprocess
import sys
import time

import pyatspi

from screen_reader import SLIDE_0, SLIDE_3, find_window

# An utterance ends at the quote before its voice settings or the end of the entry's line.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?= ?\{| voice=|[ \t]*$)", re.DOTALL | re.MULTILINE)
# The log indents every further line of an entry by the width of its time stamp ("hh:mm:ss.µs - ").
CONTINUED = re.compile(r"\n {18}")
WAIT_SECONDS = 15

SECTIONS = [
    ("Рефрактор", "Телескоп-рефрактор"),
    ("Галилей", "Телескоп-рефрактор Галилея"),
    ("Кеплер", "Телескоп-рефрактор Кеплера"),
    ("Пример", "Изображение человека, идущего по дорожке"),
    ("Увеличение", "Увеличение телескопа"),
    ("Рефлектор", "Телескоп-рефлектор"),
]
# The slides' texts that the screen-reader test already holds word for word.
KNOWN_SLIDES = {0: SLIDE_0, 3: SLIDE_3}

# Slot order of the words at start, and the order of increasing size.
START = ["Вселенная", "планета", "галактика", "звезда", "планетная система"]
SOLVED = ["планета", "звезда", "планетная система", "галактика", "Вселенная"]


class Speech:
    """What Orca has said, from its log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def all(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return [CONTINUED.sub("\n", line) for line in SPOKEN.findall(log.read())]

    def await_line(self, what, test):
        """Waits for a new utterance that passes `test`; returns it."""
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            lines = self.all()
            for index in range(self.seen, len(lines)):
                if test(lines[index]):
                    self.seen = index + 1
                    print(f"  said: {lines[index][:160]!r}")
                    return lines[index]
            time.sleep(0.1)
        lines = self.all()
        sys.exit(f"FAIL: Orca did not say {what}; it said since the last step:\n  " +
                 "\n  ".join(repr(line) for line in lines[self.seen:]))


def key(name):
    print(f"key {name}")
    subprocess.run(["xdotool", "key", "--delay", "100", name], check=True)


def press(name, speech, what, test):
    key(name)
    return speech.await_line(what, test)


def starts(text):
    return lambda line: line.startswith(text)


def notification(text):
    """An utterance that says `text` as a notification: Orca names the role first, and ends the
    utterance with a full stop where the text has none."""
    return lambda line: line.endswith(text) or line.endswith(text + ".")


def window_of(program):
    for _ in range(100):
        window = find_window(program)
        if window is not None:
            return window
        time.sleep(0.1)
    sys.exit(f"FAIL: no {program} window on the accessibility bus")


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        yield child
        yield from descendants(child)


def named(window, role, name):
    for node in descendants(window):
        if node.getRoleName() == role and node.name == name:
            return node
    sys.exit(f"FAIL: no {role} named {name!r}")


def lensdeck(speech):
    window = window_of("lensdeck")
    speech.await_line("the window's title", starts("Телескопы"))
    for index, (caption, title) in enumerate(SECTIONS):
        press("Tab", speech, f"the button «{caption}»", starts(caption))
        # Space and Enter in turn.
        chosen = "space" if index % 2 == 0 else "Return"
        key(chosen)
        slide = named(window, "image", f"Слайд раздела «{caption}»")
        text = slide.description
        if index in KNOWN_SLIDES and text != KNOWN_SLIDES[index]:
            sys.exit(f"FAIL: slide {index} is described as {text!r}")
        if not text:
            sys.exit(f"FAIL: slide {index} has no text")
        speech.await_line(f"section «{caption}» with its slide's text",
                          notification(f"Раздел «{caption}». {title}. {text}"))
    press("Tab", speech, "the button «выход»", starts("выход"))
    key("Return")


def sizeladder(speech):
    window = window_of("sizeladder")
    speech.await_line("the window's title", starts("Структура"))
    press("Tab", speech, "«?» by what it does", starts("Открыть справку"))
    key("space")
    memo = None
    for _ in range(50):
        panel = [n for n in descendants(window) if n.getRoleName() == "panel"]
        texts = [n for n in descendants(panel[0]) if n.getRoleName() == "text"] if panel else []
        if texts:
            memo = texts[0].queryText()
            break
        time.sleep(0.1)
    if memo is None:
        sys.exit("FAIL: the help panel did not open")
    help_text = memo.getText(0, -1)
    if not help_text.startswith("Чтобы выполнить задание"):
        sys.exit(f"FAIL: the help text reads {help_text!r}")
    speech.await_line("the help panel's name and text", notification(f"Справка. {help_text}"))
    press("Tab", speech, "«закрыть»", starts("закрыть"))
    press("space", speech, "«?» again, the focus back on it", starts("Открыть справку"))

    # Tile by tile from the top: the focus is on the tile at `slot`; the one that belongs there
    # stands lower, at `at`. Down goes to it, Space picks it up, Up carries it, Space puts it down.
    order = list(START)
    press("Tab", speech, "the tile on slot 1", starts(f"{order[0]} "))
    for slot in range(1, 6):
        word = SOLVED[slot - 1]
        at = order.index(word) + 1
        if at != slot:
            for step in range(slot + 1, at + 1):
                press("Down", speech, f"the tile on slot {step}", starts(f"{order[step - 1]} "))
            press("space", speech, f"«{word}» picked up",
                  notification(f"«{word}» взята, место {at} из 5"))
            for step in range(at - 1, slot - 1, -1):
                press("Up", speech, f"«{word}» carried to slot {step}",
                      notification(f" место {step} из 5"))
            press("space", speech, f"«{word}» put down on slot {slot}",
                  notification(f"«{word}» поставлена на место {slot} из 5"))
            order[slot - 1], order[at - 1] = order[at - 1], order[slot - 1]
        if slot == 1:
            # A check in the middle: slot 1 right, the rest as they stand.
            for step in range(2, 6):
                press("Tab", speech, f"the tile on slot {step}", starts(f"{order[step - 1]} "))
            press("Tab", speech, "«очистить»", starts("очистить"))
            press("Tab", speech, "«проверить»", starts("проверить"))
            key("Return")
            wrong = [str(n) for n in range(1, 6) if order[n - 1] != SOLVED[n - 1]]
            verdict = f"Проверено: верно {5 - len(wrong)} из 5"
            if wrong:
                verdict += f", неверно {'место' if len(wrong) == 1 else 'места'} {', '.join(wrong)}"
            verdict += "."
            speech.await_line("the verdicts", notification(verdict))
            check_markers(window, order)
            press("shift+Tab", speech, "«очистить»", starts("очистить"))
            for step in range(5, 1, -1):
                press("shift+Tab", speech, f"the tile on slot {step}",
                      starts(f"{order[step - 1]} "))
        elif slot < 5:
            press("Down", speech, f"the tile on slot {slot + 1}", starts(f"{order[slot]} "))
    if order != SOLVED:
        sys.exit(f"FAIL: the model ended at {order}")
    press("Tab", speech, "«очистить»", starts("очистить"))
    press("Tab", speech, "«проверить»", starts("проверить"))
    key("space")
    speech.await_line("every tile right", notification("Проверено: верно 5 из 5."))
    check_markers(window, order)


def check_markers(window, order):
    """The markers say the verdicts the speech gave."""
    for slot in range(1, 6):
        verdict = "верно" if order[slot - 1] == SOLVED[slot - 1] else "неверно"
        for _ in range(50):
            labels = [n.name for n in descendants(window) if n.getRoleName() == "label"]
            if f"Место {slot}: {verdict}" in labels:
                break
            time.sleep(0.1)
        else:
            sys.exit(f"FAIL: the marker of slot {slot} does not say «{verdict}»: {labels}")


def main():
    program, log = sys.argv[1], sys.argv[2]
    speech = Speech(log)
    {"lensdeck": lensdeck, "sizeladder": sizeladder}[program](speech)
    print(f"orca: {program}: passed")


if __name__ == "__main__":
    main()
