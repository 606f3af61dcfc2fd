/*
 * Checks the two forms of program file and the way the editor opens them. Writing always produces
 * the enciphered form: a `<v4ai>` marker line, then cipher in CR LF lines of kCipherLineLength,
 * which decipher back to the text plus a final CR LF. Reading must also accept the numeric form,
 * found after a `<start>` line, and any preamble before either marker. The editor tests check how
 * the password is found in the text, how getaifile asks for it through a callback, and which
 * damaged files the editor refuses while the loader still reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/cipher.h"
#include "editor/program_file.h"
#include "tests/test_support.h"

namespace mandibax {
namespace {

using test::make_temp_folder;
using test::read_file;
using test::write_file;

// A file of the numeric form: offset line, then 15 groups of four columns a
// line, each group the offset minus a character code.
std::string legacy_file(const std::string& text, int offset = 300) {
    // The offset line holds offset plus kLegacyOffsetBase, while each group holds the bare offset
    // minus the character code; with offset 300, 'a' (97) becomes the group " 203".
    std::string file = "Sent by a friend\r\n<start>\r\n" + std::to_string(offset + kLegacyOffsetBase) + "\r\n";
    std::string line;
    for (unsigned char c : text) {
        std::string group = std::to_string(offset - c);
        // Groups are right-aligned in four columns; with offset 300 and codes 0 to 255, every
        // group lies between 45 and 300 and fits.
        line += std::string(4 - group.size(), ' ') + group;
        // Fifteen groups of four columns fill 60 characters and close a line.
        if (line.size() == 60) {
            file += line + "\r\n";
            line.clear();
        }
    }
    // A shorter last line still gets its CR LF, so the file always ends with a line break.
    if (!line.empty()) file += line + "\r\n";
    return file;
}

// Splits only at CR LF and drops the terminators; a lone LF or CR stays inside a line.
std::vector<std::string> split_cr_lf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    // Text not ended by CR LF is not returned and fails the test, so a written file must end with
    // a line break.
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

TEST(ProgramFile, WrittenFormIsMarkerAndCipherInLinesOfSeventyFive) {
    std::string program;
    // Forty lines of "move forward" give enough cipher to fill several lines, so both the
    // full-length rule and the shorter last line are exercised.
    for (int i = 0; i < 40; ++i) program += "move forward\r\n";
    program += "turn left";
    std::vector<std::string> lines = split_cr_lf(program_file_content(program));
    // At least the marker and two cipher lines.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<v4ai>");
    std::string cipher;
    for (size_t k = 1; k < lines.size(); ++k) {
        // Every cipher line but the last must be exactly kCipherLineLength long; the last may be
        // anything from one character up to that length.
        if (k + 1 < lines.size()) {
            EXPECT_EQ(lines[k].size(), kCipherLineLength) << k;
        }
        EXPECT_GE(lines[k].size(), 1u);
        EXPECT_LE(lines[k].size(), kCipherLineLength);
        cipher += lines[k];
    }
    // The written text gains a final CR LF, so the program comes back with "\r\n" after "turn
    // left".
    EXPECT_EQ(decipher(cipher), program + "\r\n");
}

TEST(ProgramFile, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    std::string folder = make_temp_folder();
    std::string path = folder + "/bot.ai";
    write_file(path, "old content");
    std::string error;
    ASSERT_TRUE(write_program_file(path, "turn left", error)) << error;
    EXPECT_EQ(read_file(path), program_file_content("turn left"));
    int files = 0;
    // Counts every entry in the folder; a temporary file left beside bot.ai would make this 2.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.exists();
    EXPECT_EQ(files, 1);

    // A missing parent folder makes the write fail, and the error text must name the path.
    EXPECT_FALSE(write_program_file(folder + "/missing/bot.ai", "turn left", error));
    EXPECT_NE(error.find("missing/bot.ai"), std::string::npos);
}

TEST(ProgramFile, ReadsBothFormsAfterAnyPreamble) {
    std::string folder = make_temp_folder();
    const std::string program = "name Bot\r\nmove forward\r\n";
    // Dropping the first 8 characters removes "<v4ai>" and its CR LF, leaving only the cipher
    // lines to put after each kind of preamble.
    const std::string cipherLines = program_file_content("name Bot\r\nmove forward").substr(8);
    struct Case {
        const char* what;
        std::string content;
        ProgramForm form;
    } cases[] = {
        {"written", program_file_content("name Bot\r\nmove forward"), ProgramForm::Enciphered},
        {"mail headers", "From: a@b\r\nSubject: bot\r\n\r\n<v4ai>\r\n" + cipherLines, ProgramForm::Enciphered},
        {"upper case", "<V4AI>\r\n" + cipherLines, ProgramForm::Enciphered},
        {"blanks around", "   <v4Ai>  \r\n" + cipherLines, ProgramForm::Enciphered},
        {"LF line ends", "note\n<v4ai>\n" + cipherLines, ProgramForm::Enciphered},
        {"numeric form", legacy_file(program), ProgramForm::Legacy},
    };
    // Every case overwrites the same file and must give the same text; only the form tells which
    // reader took it.
    for (const Case& c : cases) {
        write_file(folder + "/p.ai", c.content);
        std::optional<ProgramText> read = read_program_file(folder + "/p.ai");
        ASSERT_TRUE(read.has_value()) << c.what;
        EXPECT_EQ(read->form, c.form) << c.what;
        // The reader returns the text with its final CR LF, whichever form it came from.
        EXPECT_EQ(read->text, program) << c.what;
    }
}

TEST(ProgramFile, FilesThatCannotBeReadGiveNothing) {
    std::string folder = make_temp_folder();
    std::string legacyBadGroup = legacy_file("ab\r\n");
    // rfind finds the final CR LF, and the four characters before it are the last group, the one
    // for the LF; " x1 " puts a non-number in its place.
    legacyBadGroup.replace(legacyBadGroup.rfind("\r\n") - 4, 4, " x1 ");
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"no marker", "move forward\r\nturn left\r\n"},
        {"marker inside a line", "x <v4ai>\r\n" + encipher("a\r\n") + "\r\n"},
        {"numeric form without offset line", "<start>\r\n"},
        {"numeric form with a word for a number", legacyBadGroup},
        {"numeric form code above 255", legacy_file("a\r\n", 300) + " -99\r\n"},
    };
    // Each case must give no result at all; in the last one, the extra group " -99" under offset
    // 300 means code 300 - (-99) = 399, which is outside a byte.
    for (const auto& c : cases) {
        write_file(folder + "/p.ai", c.content);
        EXPECT_FALSE(read_program_file(folder + "/p.ai").has_value()) << c.what;
    }
    // A missing file, a folder and a blank name also give nothing.
    EXPECT_FALSE(read_program_file(folder + "/absent.ai").has_value());
    EXPECT_FALSE(read_program_file(folder).has_value());
    EXPECT_FALSE(read_program_file("  ").has_value());
}

TEST(ProgramFile, NamesMatchWithoutCaseAndWithBackslashes) {
    std::string folder = make_temp_folder();
    std::filesystem::create_directories(folder + "/Progs");
    write_file(folder + "/Progs/Hunter.AI", program_file_content("turn left"));
    // The file was written as Progs/Hunter.AI, and asking for progs\hunter.ai must still find it,
    // so each part of the path matches regardless of case, and a backslash counts as a separator.
    std::optional<ProgramText> read = read_program_file(folder + "/progs\\hunter.ai");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->text, "turn left\r\n");
}

TEST(ProgramFile, BlankGroupIsCodeZeroInTheNumericForm) {
    std::string folder = make_temp_folder();
    std::string file = legacy_file("ab");
    // Inserting four blanks before the final CR LF adds an empty group after " 203 202", and the
    // reader takes that empty group as code 0.
    file.insert(file.size() - 2, "    ");
    write_file(folder + "/p.ai", file);
    std::optional<ProgramText> read = read_program_file(folder + "/p.ai");
    ASSERT_TRUE(read.has_value());
    // The length 3 keeps the NUL, where a plain literal would stop.
    EXPECT_EQ(read->text, std::string("ab\0", 3));
}

TEST(ProgramFile, LinesSplitByTheRulesOfEachForm) {
    const struct {
        ProgramForm form;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {ProgramForm::Enciphered, "a\r\nb\r\n", {"a", "b"}},
        {ProgramForm::Enciphered, "a\r\n\r\nb", {"a", ""}},  // text after the last LF is lost
        {ProgramForm::Enciphered, "a\rb\nc\n", {"a", "b", "c"}},  // a lone CR ends a line too
        {ProgramForm::Legacy, "a\r\nb\r\n", {"a", "b"}},
        {ProgramForm::Legacy, "a\nb\rc", {"ab"}},
    };
    // As the cases show, the enciphered form ends a line at CR, at LF, or at CR LF taken as one
    // break, while the numeric form ends a line only at CR and drops any LF; in both forms, text
    // after the last break is lost.
    for (const auto& c : cases) EXPECT_EQ(program_lines({c.form, c.text}), c.lines) << c.text;
}

// The password is taken from the text itself: in the enciphered form, from the first occurrence of
// "password", even inside a comment line; in the numeric form, from the last password line. It is
// kept lower-cased and trimmed, and a blank one protects nothing.
TEST(EditorOpen, PasswordFoundAndCheckedAsTheEditorDoes) {
    std::string folder = make_temp_folder();
    const struct {
        const char* what;
        std::string file;
        std::string answer;
        bool opens;
        std::string password;
    } cases[] = {
        {"unprotected", program_file_content("move forward"), "", true, ""},
        {"own password, other case and blanks", program_file_content("password Sesame\r\nmove forward"),
         "  SESAME ", true, "sesame"},
        {"wrong answer", program_file_content("password Sesame\r\nmove forward"), "sesam", false,
         "sesame"},
        {"no answer", program_file_content("password Sesame\r\nmove forward"), "", false, "sesame"},
        {"first mention counts, even in a comment",
         program_file_content("; the password is below\r\npassword Sesame"), "is below", true,
         "is below"},
        {"blank password protects nothing", program_file_content("password   \r\nturn left"), "", true, ""},
        {"numeric form: last password line", legacy_file("password one\r\npassword two\r\n"), "two",
         true, "two"},
    };
    for (const auto& c : cases) {
        std::string path = folder + "/p.ai";
        write_file(path, c.file);
        std::optional<EditorProgram> program = read_program_for_editor(path);
        ASSERT_TRUE(program.has_value()) << c.what;
        EXPECT_EQ(program->password, c.password) << c.what;
        int asked = 0;
        // The callback stands in for the prompt and counts its calls: once for a protected file,
        // never otherwise.
        std::string result = getaifile(path, [&] {
            ++asked;
            return c.answer;
        });
        EXPECT_EQ(asked, c.password.empty() ? 0 : 1) << c.what;
        // A wrong or empty answer gives kAccessDenied in place of the text.
        EXPECT_EQ(result, c.opens ? program->text : std::string(kAccessDenied)) << c.what;
    }
}

// password_accepted compares the answer, trimmed and regardless of case, with the file's password
// and with the master password passed as the third argument; an empty master matches nothing.
TEST(EditorOpen, MasterPasswordIsASettingThatCanBeChangedOrCleared) {
    const struct {
        const char* answer;
        const char* master;
        bool opens;
    } cases[] = {
        {"secret", "swarm", true},          // the file's own password
        {" SWARM ", "swarm", true},         // the master, in any case and blanks
        {"swarm", "", false},               // cleared setting: no master password
        {"hive", "hive", true},             // a changed setting
        {"swarm", "hive", false},           // the old default no longer opens
        {"", "", false},                    // an empty answer never matches a set password
    };
    for (const auto& c : cases)
        EXPECT_EQ(password_accepted("secret", c.answer, c.master), c.opens) << c.answer << "/" << c.master;
    // Called with two arguments, it accepts kDefaultMasterPassword as the answer for a file whose
    // own password differs.
    EXPECT_TRUE(password_accepted("secret", kDefaultMasterPassword));
}

// The loader reads what it can; the editor refuses what is no program text.
// Past the bound of every program file neither reads it.
TEST(EditorOpen, DamagedFilesAreRefusedByTheEditorOnly) {
    // Cutting five characters from the end damages the last cipher line.
    std::string folder = make_temp_folder();
    const std::string whole = program_file_content("move forward\r\nturn left");
    const struct {
        const char* what;
        std::string content;
        bool loaderReads;
    } cases[] = {
        {"cipher cut short", whole.substr(0, whole.size() - 5), true},
        {"foreign character in the cipher", "<v4ai>\r\n~~~~\r\n", true},
        {"above the bound", "<v4ai>\r\n" + std::string(kMaxEditorFileBytes, 'A'), false},
    };
    // For each damaged file, the loader's result must match loaderReads, while the editor refuses
    // all of them and getaifile reports kErrorLoading; the last case puts kMaxEditorFileBytes
    // characters of cipher after the marker, so the whole file is larger than that bound.
    for (const auto& c : cases) {
        write_file(folder + "/p.ai", c.content);
        EXPECT_EQ(read_program_file(folder + "/p.ai").has_value(), c.loaderReads) << c.what;
        EXPECT_FALSE(read_program_for_editor(folder + "/p.ai").has_value()) << c.what;
        EXPECT_EQ(getaifile(folder + "/p.ai", [] { return std::string(); }), kErrorLoading) << c.what;
    }
    // An empty cipher is an empty program, not a damaged one.
    write_file(folder + "/p.ai", "<v4ai>\r\n");
    // A marker with no cipher after it must still open, as an empty text.
    ASSERT_TRUE(read_program_for_editor(folder + "/p.ai").has_value());
    EXPECT_EQ(read_program_for_editor(folder + "/p.ai")->text, "");
}

TEST(EditorOpen, ProgramFileNamesOfAFolder) {
    std::string folder = make_temp_folder();
    // Only a.ai and B.AI should count: notes.txt and x.aix have other extensions, a name that is
    // only ".ai" has no extension for std::filesystem, and dir.ai is a folder.
    for (const char* name : {"B.AI", "a.ai", "notes.txt", "x.aix", ".ai"}) write_file(folder + "/" + name, "");
    std::filesystem::create_directories(folder + "/dir.ai");
    // Names come back lower-cased and sorted.
    EXPECT_EQ(program_file_names(folder), (std::vector<std::string>{"a.ai", "b.ai"}));
}

TEST(EditorOpen, UnreadableAndBlankNames) {
    std::string folder = make_temp_folder();
    // Fails the test if getaifile asks for a password.
    auto never = []() -> std::string {
        ADD_FAILURE() << "asked for a password";
        return "";
    };
    EXPECT_EQ(getaifile(folder + "/absent.ai", never), kErrorLoading);
    write_file(folder + "/plain.ai", "move forward\r\n");
    // A file without a marker is an error to the editor and is reported without a prompt.
    EXPECT_EQ(getaifile(folder + "/plain.ai", never), kErrorLoading);
    // A blank name gives an empty string rather than kErrorLoading.
    EXPECT_EQ(getaifile("   ", never), "");
}

}  // namespace
}  // namespace mandibax
