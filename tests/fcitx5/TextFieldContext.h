#pragma once

#include <fcitx/inputcontext.h>

#include <string>
#include <vector>

namespace tessora::test {

// A text field as an application has one, behind its own input context: it asks the input
// method about each key and types those it lets through, takes the commits, deletes and
// forwarded keys it is sent, and reports its text and selection after every change when
// it reports any (a field that reports none drops deletes of surrounding text, as the
// toolkits do). A field like those of GTK and Qt holds back what it is sent while a key
// is being asked about, and takes it once the answer comes.
class TextFieldContext : public fcitx::InputContext {
public:
    struct Options {
        std::string program = "editor";
        bool reportsText = true;
        // GTK reports its caret alone: a selection's start never reaches the framework.
        bool reportsSelection = true;
        bool holdsEventsDuringKey = true;
        bool password = false;
        // A text view rather than an entry: Return breaks the line.
        bool multiLine = false;
    };

    TextFieldContext(fcitx::InputContextManager& manager, Options options);
    ~TextFieldContext() override;
    const char* frontend() const override { return "textfield"; }

    // A key down and up, the way an application sends it.
    void press(const fcitx::Key& key);
    // One key down or up; true when the input method took it.
    bool send(const fcitx::Key& key, bool isRelease);
    void setText(const std::string& text, std::size_t cursor, std::size_t anchor);
    // Another application's field, empty, takes this context, as on Wayland where one
    // context serves the whole seat: the focus goes and comes back, the capabilities stay,
    // and what the new field reports is as reportsText says.
    void handOver(bool reportsText);
    std::string text() const;
    // What the field was sent, in order: "delete:-6,6", "commit:привет", "forward:Return".
    const std::vector<std::string>& received() const { return received_; }

protected:
    void commitStringImpl(const std::string& text) override;
    void deleteSurroundingTextImpl(int offset, unsigned int size) override;
    void forwardKeyImpl(const fcitx::ForwardKeyEvent& key) override;
    void updatePreeditImpl() override {}

private:
    void type(const fcitx::Key& key);
    void insert(const std::u32string& text);
    void eraseSelection();
    void report();

    Options options_;
    std::u32string text_;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    std::vector<std::string> received_;
};

}  // namespace tessora::test
