// Each of the user's stores meets what may be found at its path after a crash, a hand edit,
// a dotfiles manager or a prank: it must start, keep the user's bytes, say so at error
// level, and save the next change to a file of its own.
#include "data/AutoreplaceStore.h"
#include "judgement/LearnedDictionary.h"
#include "support/AtomicFile.h"
#include "support/CaptureLogSink.h"
#include "support/FalseWarnings.h"
#include "support/FilePreferencesStore.h"
#include "support/StoreFileLock.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tessora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A store opened at a path, changed once and closed; what its file holds then.
struct Store {
    // Goes into the test names, so it may hold only letters, digits and underscores.
    const char* name;
    const char* fileName;
    std::string valid;                   // a file it reads
    // The store object lives only inside this call, and the tests read the file straight
    // afterwards. So a change must be on disk by the time the store is destroyed.
    std::function<void(const fs::path&)> openAndChange;
    // Gets a JSON null when the file could not be read and a discarded value when it did not
    // parse, so an implementation should expect more than a well-formed document.
    std::function<bool(const json&)> holdsTheChange;
    // Asked only where the old content must survive next to the change, as behind a link. After
    // damage the file starts anew and this is not checked.
    std::function<bool(const json&)> holdsWhatWasValid;
};

// The fallback in each check is the opposite of the expected value, so a missing key counts as
// lost: without autoSwitchEnabled in the file, value() gives true and the comparison with false
// fails.
const Store preferences{
    "Preferences", "preferences.json", R"({"autoSwitchEnabled": false})",
    [](const fs::path& path) { FilePreferencesStore(path).setBool("soundEnabled", true); },
    [](const json& file) { return file.value("soundEnabled", false); },
    [](const json& file) { return file.value("autoSwitchEnabled", true) == false; }};

// The file maps a language to its words and each word to a state. The checks ask contains("en")
// first because operator[] on a const json must not be given a key that is absent.
const Store learnedWords{
    "LearnedWords", "learned.json", R"({"en": {"hello": "learned"}})",
    [](const fs::path& path) {
        LearnedDictionary dictionary(LearnedDictionary::Collaborators{.storeFile = path});
        dictionary.learn("tessora", "en");
    },
    [](const json& file) { return file.contains("en") && file["en"].value("tessora", "") == "learned"; },
    [](const json& file) { return file.contains("en") && file["en"].value("hello", "") == "learned"; }};

// The rules are an array in which a new rule goes last. That is why the check for the change looks
// at back() and the check for the old rule at front(). The empty() test comes first because
// neither may be called on an empty array.
const Store autoreplaceRules{
    "AutoreplaceRules", "autoreplace.json",
    R"([{"id": "0B3F6C5E-7A41-4F2E-9D0C-1E2A3B4C5D6E", "trigger": "brb", "replacement": "be right back",
        "caseSensitive": false, "enabled": true}])",
    [](const fs::path& path) { AutoreplaceStore(path).add("omw", "on my way", false); },
    [](const json& file) { return file.is_array() && !file.empty() && file.back().value("trigger", "") == "omw"; },
    [](const json& file) { return file.is_array() && !file.empty() && file.front().value("trigger", "") == "brb"; }};

// What is put at the store's path before it opens.
struct Damage {
    const char* name;
    // Runs before the store opens, on a path where nothing exists yet. It takes the store because
    // some kinds of damage are made from that store's valid text.
    std::function<void(const fs::path& path, const Store& store)> make;
};

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next step sees the whole content.
void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Keeps the outermost kind the store expects, an array for the rules and an object for the others,
// so that depth is the only thing wrong with the document. The brackets balance: 100000 opening
// and 100000 closing ones make valid JSON that a recursive reader could run out of stack on.
std::string deeplyNested(const Store& store) {
    const std::string inner = std::string(100000, '[') + std::string(100000, ']');
    return store.valid.front() == '[' ? inner : R"({"deep": )" + inner + "}";
}

// The first entries are text that is not the expected JSON: cutting the last character of
// {"autoSwitchEnabled": false} leaves the object open, and adding ",]}" to that gives a comma with
// nothing after it. The later ones are about the file itself. Opening a FIFO to read normally
// waits for a writer, and /dev/zero never ends, so a store that simply read its path would hang on
// either.
const Damage damages[] = {
    {"MissingBrace", [](const fs::path& p, const Store& s) { write(p, s.valid.substr(0, s.valid.size() - 1)); }},
    {"TrailingComma", [](const fs::path& p, const Store& s) { write(p, s.valid.substr(0, s.valid.size() - 1) + ",]}"); }},
    {"CommentLine", [](const fs::path& p, const Store& s) { write(p, "// mine\n" + s.valid); }},
    {"WrongKindOfDocument", [](const fs::path& p, const Store&) { write(p, "42"); }},
    {"DeepNesting", [](const fs::path& p, const Store& s) { write(p, deeplyNested(s)); }},
    {"TooLarge", [](const fs::path& p, const Store&) {
         // resize_file needs an existing file, hence the empty write. 100u << 20 is 104857600
         // bytes, which read back as zeros while taking up almost no disk space.
         write(p, "");
         fs::resize_file(p, 100u << 20);  // sparse: larger than every store's limit
     }},
    {"Fifo", [](const fs::path& p, const Store&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"LinkToDevZero", [](const fs::path& p, const Store&) { fs::create_symlink("/dev/zero", p); }},
    {"Directory", [](const fs::path& p, const Store&) { fs::create_directories(p / "inside"); }},
    {"Unreadable", [](const fs::path& p, const Store& s) {
         // The content goes in first, since a file without permissions could no longer be opened
         // for writing.
         write(p, s.valid);
         fs::permissions(p, fs::perms::none);
     }},
};

// Points into the constants above, which live as long as the program, so a case can be copied
// freely.
struct Case {
    const Store* store;
    const Damage* damage;
};

class DamagedStoreFileTest : public ::testing::TestWithParam<Case> {
protected:
    const Store& store() const { return *GetParam().store; }
    fs::path file() const { return folder / store().fileName; }

    // The one entry beside the file whose name says it was set aside.
    std::optional<fs::path> setAside() const {
        // Other entries, such as a lock file or the new store file, are passed over. For
        // preferences.json a match starts with "preferences.json.damaged-". A second match fails
        // the test but does not stop the search, and no match gives an empty optional.
        std::optional<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(std::string(store().fileName) + ".damaged-")) {
                EXPECT_FALSE(found) << "set aside twice";
                found = entry.path();
            }
        }
        return found;
    }

    test::TemporaryDirectory folder;
};

TEST_P(DamagedStoreFileTest, IsSetAsideWholeAndTheNextChangeIsSaved) {
    // Permissions do not stop root, who reads such a file as any other.
    if (std::string(GetParam().damage->name) == "Unreadable" && ::geteuid() == 0) GTEST_SKIP();
    GetParam().damage->make(file(), store());
    // symlink_status does not follow links, so the link to /dev/zero is recorded as a link and not
    // as the device behind it.
    const fs::file_status before = fs::symlink_status(file());
    // Only a regular file is read here: a read of the FIFO could wait forever, and one through the
    // link would find no end.
    const std::string bytesBefore =
        fs::is_regular_file(before) ? AtomicFile::read(file()).value_or("") : std::string();

    // Must be in place before the store opens, because the error is expected while it opens or
    // changes.
    ScopedLogCapture log;
    store().openAndChange(file());

    const auto aside = setAside();
    // Fatal, because the checks below dereference the path.
    ASSERT_TRUE(aside) << "nothing was set aside";
    // What was found is moved as it was: a link stays a link, a FIFO a FIFO and a directory a
    // directory, with no copy of its content in its place.
    EXPECT_EQ(fs::symlink_status(*aside).type(), before.type());
    if (fs::is_regular_file(before)) {
        fs::permissions(*aside, fs::perms::owner_read);
        EXPECT_EQ(fs::file_size(*aside), bytesBefore.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print both contents, which can
        // be 100 MiB each.
        EXPECT_TRUE(AtomicFile::read(*aside) == bytesBefore) << "the user's bytes are kept";
    }
    // One record has to meet both conditions; an error without the name, or the name at a lower
    // level, does not count.
    bool said = false;
    for (const auto& record : log.sink().records()) {
        said |= record.level == LogLevel::error && record.revealed.find(aside->filename().string()) != std::string::npos;
    }
    EXPECT_TRUE(said) << "an error names where the file went";
    // The new file must be a real one at the original path. symlink_status keeps a link left in
    // place from passing as the file it leads to.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_TRUE(store().holdsTheChange(json::parse(AtomicFile::read(file()).value_or("null"), nullptr, false)));
}

// Three stores times ten kinds of damage give 30 cases. The inner loop takes a reference because
// the address is kept, and the address of a loop copy would dangle.
std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const Store* store : {&preferences, &learnedWords, &autoreplaceRules}) {
        for (const Damage& damage : damages) cases.push_back({store, &damage});
    }
    return cases;
}

// Builds names such as Preferences_MissingBrace, which must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(EveryStore, DamagedStoreFileTest, ::testing::ValuesIn(everyCase()),
                         [](const auto& info) {
                             return std::string(info.param.store->name) + "_" + info.param.damage->name;
                         });

// Not damage: the same stores behind a link, as a dotfiles repository keeps them, or with
// a stray byte that is not UTF-8.
class SpecialStoreFileTest : public ::testing::TestWithParam<const Store*> {
protected:
    test::TemporaryDirectory folder;
};

TEST_P(SpecialStoreFileTest, ALinkedFileIsReadAndWrittenThroughKeepingItsMode) {
    const Store& store = *GetParam();
    // The target and the link have folders of their own, so what the store leaves beside the link
    // can be listed without the target.
    const fs::path target = folder / "dotfiles" / store.fileName;
    const fs::path link = folder / "config" / store.fileName;
    fs::create_directories(target.parent_path());
    fs::create_directories(link.parent_path());
    write(target, store.valid);
    // Mode 0640 is neither the 0600 of a typical temporary file nor the usual 0644 of a new one,
    // so a write that replaced the target without carrying its mode over would show.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, link);

    store.openAndChange(link);

    // A rename onto the link's own path would replace the link with a plain file and leave the
    // target with the old content.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const json written = json::parse(AtomicFile::read(target).value_or("null"), nullptr, false);
    EXPECT_TRUE(store.holdsTheChange(written));
    EXPECT_TRUE(store.holdsWhatWasValid(written)) << written.dump();
    std::vector<fs::path> beside;
    for (const auto& entry : fs::directory_iterator(link.parent_path())) beside.push_back(entry.path());
    // Directory order is unspecified, so the entries are sorted; the expected list has the lock
    // first because its name sorts before the link's.
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<fs::path>{StoreFileLock::lockFileOf(link), link})) << "only the link and its lock";
}

TEST_P(SpecialStoreFileTest, BytesThatAreNotUtf8AreKeptInACopyAndTheRestIsRead) {
    const Store& store = *GetParam();
    const fs::path file = folder / store.fileName;
    // 0xFF occurs nowhere in valid UTF-8. It lands right after the first quote, so for the
    // preferences the key itself changes and autoSwitchEnabled is no longer found under its name.
    // Therefore only the new change is checked at the end, not the old content.
    std::string bytes = store.valid;
    TESSORA_GCC12_FALSE_RESTRICT_BEGIN
    bytes.insert(bytes.find('"') + 1, "\xFF");  // into the first key or value
    TESSORA_GCC12_FALSE_RESTRICT_END
    write(file, bytes);

    // The second start meets the file the first one rewrote, and must not take it for one that
    // needs another copy.
    store.openAndChange(file);
    store.openAndChange(file);

    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with(std::string(store.fileName) + ".original-")) {
            copies.push_back(entry.path());
        }
    }
    // Fatal, because front() below needs an element.
    ASSERT_EQ(copies.size(), 1u) << "one copy, not one a start";
    EXPECT_EQ(AtomicFile::read(copies.front()), bytes);
    EXPECT_TRUE(store.holdsTheChange(json::parse(AtomicFile::read(file).value_or("null"), nullptr, false)));
}

TEST_P(SpecialStoreFileTest, TemporaryFilesOfAnInterruptedWriteAreCleared) {
    const Store& store = *GetParam();
    const fs::path file = folder / store.fileName;
    write(file, store.valid);
    // For the preferences this is ".preferences.json.Ab12Cd": a dot, the store's file name and six
    // more characters. Clearing must go by that shape, as unrelated.txt has to stay.
    write(folder / (std::string(".") + store.fileName + ".Ab12Cd"), "half a file");
    write(folder / "unrelated.txt", "mine");

    store.openAndChange(file);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{StoreFileLock::lockFileOf(file).filename().string(), store.fileName,
                                               "unrelated.txt"}));
}

INSTANTIATE_TEST_SUITE_P(EveryStore, SpecialStoreFileTest,
                         ::testing::Values(&preferences, &learnedWords, &autoreplaceRules),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace tessora
