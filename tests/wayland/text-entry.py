#!/usr/bin/python3
"""A GTK window with one text entry, the application typed into. Every change of the
entry's text replaces the file named by the first argument, so it always holds what the
person sees in the field."""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def show_in(path):
    def changed(entry):
        # Whole or not at all: a reader never sees half a text.
        with open(path + ".new", "w", encoding="utf-8") as file:
            file.write(entry.get_text())
        os.replace(path + ".new", path)
    return changed


def main():
    window = Gtk.Window(title="text entry")
    entry = Gtk.Entry()
    show = show_in(sys.argv[1])
    entry.connect("changed", show)
    window.add(entry)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    entry.grab_focus()
    # The file appears once the window is up, before anything is typed.
    show(entry)
    Gtk.main()


if __name__ == "__main__":
    main()
