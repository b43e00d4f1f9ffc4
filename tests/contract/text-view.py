#!/usr/bin/python3
"""A GTK window with one text view, the application edited. Every change of its text
replaces the file named by the first argument, so it always holds what the person sees in
the field, line breaks included."""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402


def show_in(path):
    def changed(buffer):
        # Whole or not at all: a reader never sees half a text.
        with open(path + ".new", "w", encoding="utf-8") as file:
            file.write(buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True))
        os.replace(path + ".new", path)
    return changed


def main():
    window = Gtk.Window(title="text view")
    window.set_default_size(400, 200)
    view = Gtk.TextView()
    show = show_in(sys.argv[1])
    view.get_buffer().connect("changed", show)
    window.add(view)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()
    # The file appears once the window is up, before anything is typed.
    show(view.get_buffer())
    Gtk.main()


if __name__ == "__main__":
    main()
