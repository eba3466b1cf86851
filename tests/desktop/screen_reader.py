#!/usr/bin/python3
"""Reads a program's window as a screen reader does, through AT-SPI, and holds it against a table.

    screen_reader.py <program> <state>
    screen_reader.py sizeladder random <seed> <steps>

<program> is the application's name on the accessibility bus (lensdeck, sizeladder); <state> names
the table of what must be read in that state (below). The whole tree is read, depth first: each
object's role, name and description, and whether it takes the focus. The table is printed; until
what is read matches it (the toolkit tells the bus of changes a moment after they are made) the
reading is retried for a few seconds, then the differences are shown and the exit status is 1.
Unnamed fillers without children are passed over, as screen readers pass over them.

The random run works Sizeladder from its start state with the mouse (xdotool), at the places
AT-SPI reports: drags of random tiles to random heights, in and between the slots' bands and off
the column, now and then «проверить» or «очистить». A model of the board says where each tile must
stand and what each marker says; after every step the tree must read so, the tiles listed in the
order in which they stand on the screen.
"""
import difflib
import random
import subprocess
import sys
import time

import pyatspi

# --- What is read -------------------------------------------------------------------------------
# Rows: (depth, role, name, description, focusable).

SLIDE_0 = ("Рефрактор - оптический телескоп, в котором для собирания света используется система "
           "линз, называемая объективом. Работа рефрактора основана на явлении рефракции, то есть "
           "преломления света.")
SLIDE_3 = ("Фотография: зимний лес за окном, видимый сквозь линзу, которую держат перед стеклом; "
           "в линзе лес виден маленьким и перевернутым, и белая стрелка указывает на перевернутую "
           "фигуру человека в красной куртке на снегу.\n"
           "Перевернутое изображение человека")
ON_SHOW = "раздел на экране"


def lesson(on_show, title, slide):
    """The lesson window with section `on_show` (a caption) selected."""
    def button(caption):
        return (1, "push button", caption, ON_SHOW if caption == on_show else "", False)

    def strip(caption):
        return (1, "label", f"Индикатор раздела «{caption}»",
                ON_SHOW if caption == on_show else "", False)

    # Creation order, which is the definition's.
    return [
        (0, "frame", "Телескопы", "", False),
        button("Галилей"), button("Кеплер"), button("Пример"), button("Увеличение"),
        strip("Галилей"), strip("Кеплер"), strip("Пример"), strip("Увеличение"),
        button("выход"),
        (1, "label", title, "", False),
        (1, "image", f"Слайд раздела «{on_show}»", slide, False),
        button("Рефрактор"), strip("Рефрактор"),
        button("Рефлектор"), strip("Рефлектор"),
    ]


def exercise(order, verdicts, help_open=False):
    """The exercise window with the tiles' words in slot order and the markers' verdicts."""
    rows = [(0, "dialog", "Структура", "", False), (1, "filler", "", "", False)]
    for slot, (word, verdict) in enumerate(zip(order, verdicts), start=1):
        rows.append((2, "image", word, f"{slot} из 5. Пробел: взять", False))
        rows.append((2, "label", f"Место {slot}: {verdict}", "", False))
    rows += [
        (1, "label", "Расположите объекты в порядке увеличения их размеров сверху вниз", "", False),
        (1, "push button", "Открыть справку", "", True),
    ]
    rows += [(1, "push button", "очистить", "", True), (1, "push button", "проверить", "", True)]
    # Opened, the panel is raised above the rest; closed, it is left out with its controls.
    if help_open:
        rows += [(1, "panel", "Справка", "", False),
                 (2, "push button", "закрыть", "", True),
                 (2, "text", "", "", True)]
    return rows


START_ORDER = ["Вселенная", "планета", "галактика", "звезда", "планетная система"]
SWAPPED = ["планета", "Вселенная", "галактика", "звезда", "планетная система"]
UNCHECKED = ["не проверено"] * 5

TABLES = {
    ("lensdeck", "start"): lesson("Рефрактор", "Телескоп-рефрактор", SLIDE_0),
    ("lensdeck", "example"):
        lesson("Пример", "Изображение человека, идущего по дорожке", SLIDE_3),
    ("sizeladder", "start"): exercise(START_ORDER, UNCHECKED),
    # «Вселенная» dropped on slot 2: it and «планета» change places.
    ("sizeladder", "dropped"): exercise(SWAPPED, UNCHECKED),
    ("sizeladder", "checked"): exercise(SWAPPED, ["верно"] + ["неверно"] * 4),
    ("sizeladder", "cleared"): exercise(START_ORDER, UNCHECKED),
    ("sizeladder", "help"): exercise(START_ORDER, UNCHECKED, help_open=True),
}

# --- Reading ------------------------------------------------------------------------------------


def find_window(program):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == program and application.childCount:
            return application.getChildAtIndex(0)
    return None


def role_name(node):
    """The role's name as the expectations give it. at-spi2-core 2.56 (Debian 13) calls the push
    button role "button", 2.46 (Debian 12) "push button": the role is the same."""
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return node.getRoleName()


def read(node, depth=0, rows=None):
    rows = [] if rows is None else rows
    children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    role = role_name(node)
    states = node.getState()
    # The memo's inner parts (its viewport and scroll bars) belong to the toolkit's text control.
    if role == "text":
        children = []
    if role == "filler" and not node.name and not children:
        return rows
    if not states.contains(pyatspi.STATE_SHOWING) or not states.contains(pyatspi.STATE_VISIBLE):
        rows.append((depth, role + " (hidden)", node.name, node.description,
                     states.contains(pyatspi.STATE_FOCUSABLE)))
    else:
        rows.append((depth, role, node.name, node.description,
                     states.contains(pyatspi.STATE_FOCUSABLE)))
    for child in children:
        read(child, depth + 1, rows)
    return rows


def show(rows):
    lines = []
    for depth, role, name, description, focusable in rows:
        line = "  " * depth + f"{role} «{name}»"
        if description:
            line += " — " + description.replace("\n", " ⏎ ")
        if focusable:
            line += " [focus]"
        lines.append(line)
    return lines


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def named(window, role, name):
    """The first object of `role` named `name` under `window`, depth first."""
    for index in range(window.childCount):
        child = window.getChildAtIndex(index)
        if role_name(child) == role and child.name == name:
            return child
        found = named(child, role, name)
        if found is not None:
            return found
    return None


def pointer(*words):
    subprocess.run(["xdotool", *words], check=True)


def click_at(node):
    x, y, w, h = extents(node)
    pointer("mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1")


SLOT_TOPS = [70, 150, 230, 310, 390]
# The answer key: the word that belongs on each slot, top to bottom.
KEY = ["планета", "звезда", "планетная система", "галактика", "Вселенная"]


def settled_slot(top):
    """The slot (0 to 4) whose capture band holds a released tile's top, or None."""
    for slot, slot_top in enumerate(SLOT_TOPS):
        if slot_top - 29 <= top <= slot_top + 30:
            return slot
    return None


def random_run(seed, steps):
    chance = random.Random(seed)
    order = list(START_ORDER)
    verdicts = list(UNCHECKED)
    window = find_window("sizeladder")
    if window is None:
        print("FAIL: no Sizeladder on the accessibility bus", file=sys.stderr)
        return 1
    client_top = extents(window)[1]
    for step in range(steps):
        roll = chance.random()
        if roll < 0.15:
            action = "проверить"
            click_at(named(window, "push button", "проверить"))
            verdicts = ["верно" if word == KEY[slot] else "неверно"
                        for slot, word in enumerate(order)]
        elif roll < 0.25:
            action = "очистить"
            click_at(named(window, "push button", "очистить"))
            order, verdicts = list(START_ORDER), list(UNCHECKED)
        else:
            slot = chance.randrange(5)
            word = order[slot]
            # A release top anywhere from above the column to below it, bands and dead zones alike.
            top = chance.randrange(0, 480)
            action = f"«{word}» from slot {slot + 1} released at top {top}"
            x, y, w, h = extents(named(window, "image", word))
            grab_x, grab_y = x + chance.randrange(4, w - 4), y + chance.randrange(4, h - 4)
            dy = top - SLOT_TOPS[slot]
            pointer("mousemove", "--sync", str(grab_x), str(grab_y), "mousedown", "1")
            for part in range(1, 5):
                pointer("mousemove", "--sync", str(grab_x), str(grab_y + dy * part // 4))
            pointer("mouseup", "1")
            target = settled_slot(top)
            if target is not None:
                order[slot], order[target] = order[target], order[slot]
        want = show(exercise(order, verdicts))
        got = []
        deadline = time.monotonic() + 5
        while True:
            rows = read(window)
            got = show(rows)
            # The tiles as listed stand top to bottom on the screen, each on its own slot.
            tops = [extents(named(window, "image", word))[1] - client_top
                    for _, role, word, _, _ in rows if role == "image"]
            if got == want and tops == sorted(tops) or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if got != want or tops != SLOT_TOPS:
            print(f"FAIL: random run {seed}, step {step + 1} ({action}): tiles at {tops}",
                  file=sys.stderr)
            sys.stderr.writelines(line + "\n" for line in
                                  difflib.unified_diff(want, got, "model", "read", lineterm=""))
            return 1
        print(f"step {step + 1}: {action}: {', '.join(order)}; {', '.join(verdicts)}")
    return 0


def main():
    if sys.argv[2] == "random":
        return random_run(int(sys.argv[3]), int(sys.argv[4]))
    program, state = sys.argv[1], sys.argv[2]
    want = show(TABLES[(program, state)])
    got = []
    deadline = time.monotonic() + 8
    while True:
        window = find_window(program)
        if window is not None:
            try:
                got = show(read(window))
            except Exception as error:  # the tree changed while it was read
                got = [f"(reading failed: {error})"]
        if got == want or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    print(f"--- {program}, {state}:")
    print("\n".join(got))
    if got != want:
        print(f"FAIL: {program}, {state}: not what a screen reader must read:", file=sys.stderr)
        sys.stderr.writelines(line + "\n" for line in
                              difflib.unified_diff(want, got, "expected", "read", lineterm=""))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
