#pragma once
// CVcxFile: the export file (".itm") reader and writer.
//
// The file is text with CR LF line ends (LF alone is read too):
//
//   TORVANE VCX
//   [Export Info]=DLU-310R Version1.31
//   [Radio Type]=CONV
//   [Radio Band]=<band word>
//   [Language]=<language name>
//
//   // <section comment>
//   $$,CNVDATA,ZN,CH,RXF,TXF,RXSIG,TXSIG
//   $,,1,1,154.45000,154.45000,88.5,88.5
//
// A section is a header line ("$$", the section name and the column names)
// followed by its data rows ("$", an empty field under the section name,
// then one value under each column name). Fields are split at commas; a
// field in double quotes may hold commas, and a doubled quote inside it
// stands for one quote.
//
// Written files are built in memory and put in place whole by close(), so a
// failed export never leaves a truncated file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_files.h"
#include "model/product.h"

namespace dlu {

inline constexpr std::string_view kVcxMagic = "TORVANE VCX";
inline constexpr std::string_view kVcxProduct = kProductName;
inline constexpr std::string_view kVcxVersion = kProgramVersion;
inline constexpr std::string_view kVcxRadioType = "CONV";
inline constexpr std::string_view kSectionChannels = "CNVDATA";
inline constexpr std::string_view kSectionFleetList = "FLTLIST";

// Larger files are not export files; they are refused before they are read.
constexpr size_t kVcxMaxFileSize = 4 * 1024 * 1024;

enum VcxStatus : int {
    kVcxReady = 1000,
    kVcxNoFirstLine = 1,  // the file is empty
    kVcxCannotOpen = 2,
    kVcxNotVcx = 3,     // the first line is not the magic line
    kVcxNoSection = 5,  // rows asked for while no section is open
    kVcxFileError = 6,  // reading or writing failed
};

// How a value is checked when it is read.
enum VcxCheck : int {
    kCheckNone = 0,
    kCheckNoLetters = 1,  // numbers: no ASCII letter
    kCheckTone = 3,       // QT/DQT: the "off" word, its first letter, or a tone form
    kCheckFleet = 4,      // fleet and ID: the "All" word, its first letter, or digits only
};

// What value() hands back for a field that fails its check.
inline constexpr std::string_view kVcxFailed = "-1";

// The fields of a line: everything after the first comma, split at commas.
// `ok` is false for a line without fields because it is malformed (an
// unclosed quote, or a closing quote followed by something else).
std::vector<std::string> splitVcxFields(std::string_view line, bool* ok = nullptr);
// A field as the writer puts it: quoted when it holds a comma, a double
// quote or outer blanks.
std::string quoteVcxField(std::string_view field);
// The check of a value of `kind`; words are compared in upper case.
bool passesVcxCheck(std::string_view value, VcxCheck kind);
// True when `value` is `word` or its first letter alone, in either case.
bool matchesVcxWord(std::string_view value, std::string_view word);

// One data row of a section, its values in column order.
struct VcxRow {
    std::vector<std::string> values;  // "-1" for a value that failed its check
    bool missing = false;             // the row had fewer fields than columns
};

class CVcxFile {
  public:
    explicit CVcxFile(TextFiles& files = systemTextFiles()) : files_(files) {}

    // Writer.
    bool openForWriting(const std::string& path);
    bool writeHeader(std::string_view product, std::string_view version, std::string_view radioType,
                     std::string_view bandWord, std::string_view languageName);
    // Knows CNVDATA (6 values a row) and FLTLIST (3 values a row). Refuses
    // other sections and rows of the wrong width.
    bool writeSection(std::string_view name, std::span<const std::vector<std::string>> rows);

    // Reader.
    bool openForReading(const std::string& path);
    bool openSection(std::string_view name);
    int rowCount();
    // The value of `row` under the first column named `column`: "" when the
    // row or column does not exist, "" with `missing` set when the row has
    // too few fields, "-1" when the value fails its check.
    std::string value(int row, std::string_view column, VcxCheck kind, bool* missing = nullptr);
    // Opens the section and reads every row's values in the section's
    // column order. Empty when the section is not in the file.
    std::vector<VcxRow> readSection(std::string_view name);

    int status() const { return status_; }
    int systemError() const { return systemError_; }  // errno of the last file failure
    // Ends the reading, or puts the written file in place. False (status 6)
    // when the written file could not be stored; the old file is kept then.
    bool close();
    // Ends a write without touching the file on the disk.
    void abandon();

  private:
    enum class Mode { Closed, Reading, Writing };

    void fail(int status, int error);
    void addLine(std::string_view line);

    TextFiles& files_;
    Mode mode_ = Mode::Closed;
    std::string path_;
    int status_ = kVcxReady;
    int systemError_ = 0;
    std::string text_;                // the file being written
    std::vector<std::string> lines_;  // the file read, after the blank removal
    std::vector<std::string> columns_;
    std::vector<size_t> rows_;  // indexes into lines_
    bool sectionOpen_ = false;
};

}  // namespace dlu
