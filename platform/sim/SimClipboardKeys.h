#pragma once

namespace tessora {

class Clipboard;
class SimTextField;

// What an application's copy, cut and paste shortcuts do with its field and the clipboard.
class SimClipboardKeys {
public:
    explicit SimClipboardKeys(Clipboard& clipboard) : clipboard_(clipboard) {}

    void copy(const SimTextField& field) const;
    void cut(SimTextField& field) const;
    void paste(SimTextField& field) const;

private:
    Clipboard& clipboard_;
};

}  // namespace tessora
