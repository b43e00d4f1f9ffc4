#pragma once

#include "platform/DesktopPorts.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tessora {

class AppLayoutMemory;
class AutoSwitchSettings;
class AutomaticEdits;
class AutoreplaceStore;
class ExclusionSettings;
class HotkeySettings;
class LearnedDictionary;
class PreferencesStore;
class SecureInputMonitor;
class SystemInputSourceProvider;
class ToastPresenter;
class TypedWordBuffer;
struct LanguageJudgement;

// The program's core over the ports of one desktop, simulated or real: it watches the
// keys, judges each finished word and edits the text. The shell gives the ports and the
// data files, starts and stops the watch, and shows and changes the stores and settings.
class TessoraCore {
public:
    // The desktop's ports, with the program's preferences and the toast it shows.
    struct Ports : DesktopPorts {
        PreferencesStore& preferences;
        // Announces each newly learned word; none announces nothing.
        ToastPresenter* toast = nullptr;
    };
    // Where the stores keep their data; without a file a store keeps it in memory.
    struct Files {
        std::optional<std::filesystem::path> learnedDictionary;
        std::optional<std::filesystem::path> autoreplace;
        std::optional<std::filesystem::path> userNGramTables;
    };

    TessoraCore(Ports ports, Files files);
    ~TessoraCore();
    TessoraCore(const TessoraCore&) = delete;
    TessoraCore& operator=(const TessoraCore&) = delete;

    // The watch of the keys: a tap in front of the applications, until stopped.
    void start();
    void stop();
    // A fresh tap in place of the one there is, unless paused: after a sleep the desktop
    // may have dropped it silently.
    void restart();
    bool isWatching() const;
    // Paused, the keys pass untouched.
    void setPaused(bool paused);
    bool isPaused() const;
    // The user's keys wait while an edit is under way.
    bool isHoldingInput() const;
    const TypedWordBuffer& typedWord() const;

    // Where every key of every application waits on the decision, a word whose judgement
    // takes longer than this is left as typed; none answers however long it takes.
    void setDecisionBudget(std::optional<double> seconds);
    // The application came to the front: the layout it had comes back.
    void applicationActivated(std::string_view applicationID);
    // Whether the program may watch the keys now; the remembered layouts come back only then.
    void setPermissionCheck(std::function<bool()> isGranted);

    // The stores and settings the user sees and changes.
    LearnedDictionary& learned();
    AutoreplaceStore& autoreplace();
    HotkeySettings& hotkeySettings();
    AutoSwitchSettings& autoSwitchSettings();
    ExclusionSettings& exclusions();
    const AppLayoutMemory& layoutMemory() const;
    // The watch of password fields and other secure input, which pauses the core.
    SecureInputMonitor& secureInput();
    // The desktop's layouts as the core reads them.
    SystemInputSourceProvider& inputSources();
    const SystemInputSourceProvider& inputSources() const;
    // What judges a word, for warming it up.
    const LanguageJudgement& judgement() const;
    // The edits made on finished words, with their undo and the user's objections.
    const AutomaticEdits& automaticEdits() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tessora
