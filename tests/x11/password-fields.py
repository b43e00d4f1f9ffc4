#!/usr/bin/python3
"""A GTK 3 window with a text entry and, after it, a password entry (visibility off,
purpose password), as login forms have them. The text entry has the focus; Tab moves it.
Writes both entries' texts, one a line, to the file named by the first argument whenever
either changes."""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    report = sys.argv[1]
    window = Gtk.Window(title="Sign in")
    box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
    name = Gtk.Entry()
    password = Gtk.Entry()
    password.set_visibility(False)
    password.set_input_purpose(Gtk.InputPurpose.PASSWORD)

    def write(*_):
        with open(report + ".new", "w", encoding="utf-8") as out:
            out.write(name.get_text() + "\n" + password.get_text() + "\n")
        os.replace(report + ".new", report)

    name.connect("changed", write)
    password.connect("changed", write)
    box.add(name)
    box.add(password)
    window.add(box)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    # No window manager gives it the focus.
    window.get_window().focus(Gdk.CURRENT_TIME)
    name.grab_focus()
    write()
    Gtk.main()


if __name__ == "__main__":
    main()
