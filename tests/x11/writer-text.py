#!/usr/bin/python3
"""Prints the text of the document LibreOffice shows in front, its paragraphs one a line,
asking the office that listens on the pipe named by the first argument. Exits with 1,
printing nothing, while no office answers there or no text document is in front."""
import sys

import uno
from com.sun.star.connection import NoConnectException


def main():
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    try:
        office = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % sys.argv[1])
    except NoConnectException:
        return 1
    desktop = office.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", office)
    document = desktop.getCurrentComponent()
    if document is None or not hasattr(document, "getText"):
        return 1
    sys.stdout.write(document.getText().getString())
    return 0


if __name__ == "__main__":
    sys.exit(main())
