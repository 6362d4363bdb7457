#!/usr/bin/python3
"""The program as a screen reader finds it through AT-SPI: the window and one
control of each kind with its role and name, a radio button labelled by its
group, the encoding panel's boxes not showing until the panel opens, the
warning balloon told as it shows with its text when a refused value is
typed, then the encoding panel's six boxes read back after typing "A中"
into the text box with key events, and the ANSI group's description
naming the code page.

Usage: atspi-check.py PROGRAM  (on a display, with the accessibility bus up
and Qt's bridge on: see with-atspi.sh)."""
import hashlib
import subprocess
import sys
import time
import zlib

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, condition, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        # The events the listeners wait for come through the main loop.
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def find_program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and (app.name or "").lower() == "bitwright" and app.childCount > 0:
            return app
    return None


def children_by_name(frame):
    found = {}
    for i in range(frame.childCount):
        child = frame[i]
        found.setdefault(child.name, []).append(child)
    return found


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def type_text(pid, text):
    # Real key events from the X server, as a keyboard makes them, into the
    # program's window: without a window manager the keyboard goes where the
    # X server's input focus is, which an earlier program may have moved.
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
    if not windows:
        fail("no window of the program on the display")
    subprocess.run(["xdotool", "mousemove", "--window", windows[0], "5", "5", "windowfocus", "--sync", windows[0]],
                   check=True)
    subprocess.run(["xdotool", "type", "--delay", "100", text], check=True)


def description_of(accessible):
    try:
        return accessible.description or ""
    except Exception:
        return ""


def main():
    # What a screen reader reacts to when something appears: its "showing"
    # state set, on an object whose role it speaks as it shows.
    shown = []

    def on_showing(event):
        if event.detail1 != 1:
            return
        source = event.source
        texts = [source.name, description_of(source)] + [source[i].name for i in range(source.childCount)]
        shown.append((source.getRoleName(), texts))

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    program = subprocess.Popen([sys.argv[1], "--code-page", "936"])
    try:
        app = wait_for("the program on the accessibility bus", find_program)
        frame = app[0]
        print("window: %s %r" % (frame.getRoleName(), frame.name))
        if frame.getRoleName() != "frame" or frame.name != "Bitwright v1.8.3.1":
            fail("the window is no frame with the window's title")
        controls = children_by_name(frame)

        # One control of each kind, as a screen reader announces it.
        kinds = {}
        for i in range(frame.childCount):
            child = frame[i]
            if not child.name:
                fail("a %s without a name" % child.getRoleName())
            kinds.setdefault(child.getRoleName(), child.name)
        for role, name in sorted(kinds.items()):
            print("  %-13s %s" % (role, name))
        for name, role in [("63", "text"), ("Unicode 小端", "radio button"), ("位操作 异或", "push button"),
                           ("编码", "check box"), ("位操作", "panel"), ("63", "label")]:
            if not any(c.getRoleName() == role for c in controls.get(name, [])):
                fail("no %s named %r" % (role, name))
        little = [c for c in controls["Unicode 小端"] if c.getRoleName() == "radio button"][0]
        if not little.getState().contains(pyatspi.STATE_CHECKED):
            fail("the checked radio is not told as checked")

        # The panel lies below the edge of the window shrunk to its upper
        # part: its boxes are told as not showing, the register's as showing.
        box = {name: [c for c in controls[name] if c.getRoleName() == "text"][0]
               for name in ["文本（字符串）", "Unicode", "ANSI", "UTF-8", "MD5 加密", "CRC 校验"]}
        cell = [c for c in controls["63"] if c.getRoleName() == "text"][0]
        if not cell.getState().contains(pyatspi.STATE_SHOWING):
            fail("a bit cell is not told as showing")
        for name, accessible in box.items():
            if accessible.getState().contains(pyatspi.STATE_SHOWING):
                fail("the %s box is told as showing while the panel is closed" % name)

        # A radio button is labelled by its group, which labels it back; the
        # top row's groups are named for what they set.
        for radio_name, group_name in [("Unicode 小端", "Unicode"), ("字节序 大端", "字节序")]:
            radio = [c for c in controls[radio_name] if c.getRoleName() == "radio button"][0]
            groups = [r.getTarget(i) for r in radio.getRelationSet()
                      if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
            print("  %s labelled by %r" % (radio_name, [(g.getRoleName(), g.name) for g in groups]))
            if not any(g.name == group_name and g.getRoleName() == "panel" for g in groups):
                fail("%r is not labelled by its group %r" % (radio_name, group_name))
            group = [g for g in groups if g.name == group_name][0]
            members = [r.getTarget(i) for r in group.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABEL_FOR for i in range(r.getNTargets())]
            if not any(m.name == radio_name for m in members):
                fail("the group %r is no label for %r" % (group_name, radio_name))

        # A refused value: the balloon's warning reaches the screen reader.
        start = [c for c in controls["位操作 从"] if c.getRoleName() == "text"][0]
        start.queryComponent().grabFocus()
        wait_for("the range start to take the focus", lambda: start.getState().contains(pyatspi.STATE_FOCUSED))
        type_text(program.pid, "80")
        warning = "起始位置不能大于63！"
        told = wait_for("the balloon told as it shows",
                        lambda: [s for s in shown if s[0] == "notification" and warning in s[1]])
        print("  balloon shown: %s %r" % told[0])

        # Open the panel as a screen reader user would: the check box's action.
        panel = [c for c in controls["编码"] if c.getRoleName() == "check box"][0]
        panel.queryAction().doAction(0)
        wait_for("the panel to open", lambda: panel.getState().contains(pyatspi.STATE_CHECKED))
        wait_for("the panel's boxes to show",
                 lambda: all(b.getState().contains(pyatspi.STATE_SHOWING) for b in box.values()), 5)
        text_box = box["文本（字符串）"]
        text_box.queryComponent().grabFocus()
        wait_for("the text box to take the focus", lambda: text_box.getState().contains(pyatspi.STATE_FOCUSED))
        type_text(program.pid, "A中")

        ansi = "A中".encode("gb2312")
        expected = {
            "文本（字符串）": "A中",
            "Unicode": "0041,  4E2D,  ",
            "ANSI": "41,  D0D6,  ",
            "UTF-8": "41,  E4 B8 AD,  ",
            "MD5 加密": hashlib.md5(ansi).hexdigest().upper(),
            "CRC 校验": "%X" % zlib.crc32(ansi),
        }
        wait_for("the typed text in the text box", lambda: text_of(text_box) == "A中")
        wait_for("the panel to follow", lambda: text_of(box["CRC 校验"]) == expected["CRC 校验"], 5)
        for name, want in expected.items():
            got = text_of(box[name])
            print("  %-8s %r" % (name, got))
            if got != want:
                fail("%s reads %r, not %r" % (name, got, want))
        caret = text_box.queryText().caretOffset
        if caret != 2:
            fail("the caret is told at %d, not after the typed text" % caret)

        # The code page in use, as the ANSI group's tooltip shows it.
        ansi_group = [c for c in controls["ANSI"] if c.getRoleName() == "panel"][0]
        print("  ANSI group: %r" % description_of(ansi_group))
        if description_of(ansi_group) != "ANSI 代码页：936 简体中文 (GBK)":
            fail("the ANSI group does not name the code page in use")
        print("PASS")
    finally:
        program.terminate()
        program.wait(10)


if __name__ == "__main__":
    main()
