// The Import command: a new image with the defaults of the current model,
// filled in with the channels and the fleet list of an export file.
#include <algorithm>
#include <cctype>
#include <climits>

#include "exchange/channel_exchange.h"
#include "model/channels.h"
#include "model/codecs.h"
#include "model/own_texts.h"
#include "model/radio_data.h"
#include "model/sendral_items.h"
#include "model/signaling_option.h"
#include "model/text_source.h"

namespace dlu {

namespace {
constexpr uint32_t kTextAll = 10001064;
constexpr uint32_t kTextSaveChanges = 10008001;
constexpr uint32_t kTextOtherLanguage = 10008025;
constexpr uint32_t kTextOtherBand = 10008077;
constexpr uint32_t kTextFileLanguage = 10008078;
constexpr uint32_t kTextCannotOpen = 10008079;
constexpr uint32_t kTextNotUsable = 10008080;

// A number column: leading blanks, a sign and digits; anything that is not
// a number counts as 0. Saturates instead of overflowing.
int leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        n = std::min<long long>(n * 10 + (text[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -n : n);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool failed(const std::string& value) {
    return value == kVcxFailed;
}

// The file's QT/DQT words pass their check in either case; the codec reads
// only the upper-case forms, so they reach it as such.
std::string toneText(const std::string& value, const std::string& off) {
    return matchesVcxWord(value, off) ? off : upper(value);
}

std::string fleetText(const std::string& value, const std::string& all) {
    return matchesVcxWord(value, all) ? all : value;
}

std::string cannotOpenText(const std::string& path) {
    std::string text = tx(kTextCannotOpen);
    for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + path.size()))
        text.replace(at, 1, path);
    return text;
}

Message literalMessage(const std::string& text, uint32_t caption, unsigned style) {
    Message m;
    m.captionId = caption;
    m.style = style;
    m.literal = text;
    return m;
}

void importChannelRows(CRadioData& work, const std::vector<VcxRow>& rows, ImportResult& result) {
    const int zones = work.zoneCount();
    const int perZone = work.channelsPerZone();
    const char decimal = decimalSeparator();
    const std::string off = tx(kTextOff);
    for (const VcxRow& row : rows) {
        ++result.channelRows;
        const auto& v = row.values;
        const int zone = leadingInt(v[0]);
        const int channel = leadingInt(v[1]);
        const std::string &rx = v[2], &txf = v[3];
        bool ok = !row.missing && zone >= 1 && zone <= zones && channel >= 1 &&
                  channel <= perZone && !rx.empty() && std::none_of(v.begin() + 2, v.end(), failed);
        // A frequency the codec cannot read would be stored as whatever the
        // encoder makes of it; such a row is not the file's channel.
        if (ok) {
            const auto rxMHz = parseMHz(rx, decimal);
            ok = rxMHz && *rxMHz > 0 && parseMHz(txf, decimal).has_value();
        }
        const int z = zone - 1, k = channel - 1;
        if (ok && findRecord(work, z, k) < 0 && freeRecordCount(work) <= 0) ok = false;
        // The band check may move a frequency to the band's edge and the
        // step may lower it: each such value is listed by its row.
        auto noteChange = [&](const char* column) {
            if (work.notice.empty()) return;
            result.changedValues.push_back(fillPlaceholders(tx(kOwnImportValueChanged),
                                                            std::to_string(result.channelRows),
                                                            column, messageText(work.notice)));
            work.notice.clear();
        };
        work.notice.clear();
        if (ok) {
            setChannelItemText(work, kItemRxFrequency, z, k, rx);
            ok = findRecord(work, z, k) >= 0;
        }
        if (!ok) {
            work.notice.clear();
            ++result.channelsSkipped;
            continue;
        }
        noteChange("RX");
        setChannelItemText(work, kItemTxFrequency, z, k, txf);
        noteChange("TX");
        setChannelItemText(work, kItemRxTone, z, k, toneText(v[4], off));
        setChannelItemText(work, kItemTxTone, z, k, toneText(v[5], off));
        ++result.channelsImported;
    }
}

void importFleetRows(CRadioData& work, const std::vector<VcxRow>& rows, ImportResult& result) {
    const std::string all = tx(kTextAll);
    for (const VcxRow& row : rows) {
        ++result.fleetRows;
        const auto& v = row.values;
        const int num = leadingInt(v[0]);
        if (row.missing || std::any_of(v.begin(), v.end(), failed) || num < 1 ||
            num > kFleetListEntries) {
            ++result.fleetSkipped;
            continue;
        }
        work.setItemText(kItemFleetListFleet, fleetText(v[1], all), num - 1);
        work.setItemText(kItemFleetListId, fleetText(v[2], all), num - 1);
        ++result.fleetImported;
    }
}

// The lines of a text, without their CR.
std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string afterEquals(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

}  // namespace

CandidateCheck checkImportCandidate(const std::string& path, const std::string& bandWord,
                                    const std::string& languageName, const TextFiles& files) {
    CandidateCheck check;
    std::string text;
    if (files.readFile(path, kVcxMaxFileSize, text) != 0) {
        check.error = literalMessage(cannotOpenText(path), kCaptionError, kMsgOk | kMsgIconStop);
        return check;
    }
    bool magic = false, sawBand = false, sawLanguage = false;
    std::string band, language;
    for (std::string_view line : textLines(text)) {
        if (line.empty()) continue;
        if (!magic) {
            if (line != kVcxMagic) break;
            magic = true;
            continue;
        }
        if (!sawBand && line.find("[Radio Band]") != std::string_view::npos) {
            sawBand = true;
            band = afterEquals(line);
        } else if (!sawLanguage && line.find("[Language]") != std::string_view::npos) {
            sawLanguage = true;
            language = afterEquals(line);
        }
        if (sawBand && sawLanguage) break;
    }
    // A file without its band and language lines is not an export file
    // either; it gets the same words as one without the magic line.
    if (!magic || !sawBand || !sawLanguage) {
        check.error.set(kTextNotUsable, kCaptionError, kMsgOk | kMsgIconStop);
        return check;
    }
    const unsigned warningStyle = kMsgOkCancel | kMsgIconWarning | kMsgDefault2;
    if (band != bandWord) {
        Message m;
        m.set(kTextOtherBand, kCaptionWarning, warningStyle);
        check.warnings.push_back(m);
    }
    if (language != languageName)
        check.warnings.push_back(
            literalMessage(tx(kTextFileLanguage) + " : " + language + "\"" + tx(kTextOtherLanguage),
                           kCaptionWarning, warningStyle));
    return check;
}

std::optional<Message> importSavePrompt(const CRadioData& data, const std::string& documentName) {
    if (!data.modified()) return std::nullopt;
    Message m;
    m.set(kTextSaveChanges, 0, kMsgYesNoCancel | kMsgIconWarning);
    m.x = documentName;
    return m;
}

ImportResult importChannels(CRadioData& document, const std::string& path, TextFiles& files) {
    ImportResult result;
    CVcxFile file(files);
    if (!file.openForReading(path)) {
        if (file.status() == kVcxCannotOpen)
            result.message =
                literalMessage(cannotOpenText(path), kCaptionError, kMsgOk | kMsgIconStop);
        else
            result.message.set(kOwnIncorrectFileType, kCaptionError, kMsgOk);
        return result;
    }

    // The file is read into an image of its own; the document changes only
    // once the whole file has been taken in.
    // It is built for the document's identity as it stands, even one the
    // model list does not hold (an opened file may carry one).
    CRadioData work;
    const Identity id = document.identity();
    std::copy(id.begin(), id.end(), work.mutableBytes().begin() + kIdentityOffset);
    work.renewImage(1);
    const Image defaults = work.image();
    importChannelRows(work, file.readSection(kSectionChannels), result);
    if (work.signalingOption() == kSignalingSendral)
        importFleetRows(work, file.readSection(kSectionFleetList), result);
    file.close();

    // The saved state is the fresh image, so the imported data count as a
    // change until they are saved.
    document.loadImage(defaults);
    document.markSaved();
    document.loadImage(work.image());
    document.currentZone = 0;
    document.message.clear();
    result.replaced = true;
    result.message.set(kOwnImportCounts, 0,
                       kMsgOk | (result.changedValues.empty() ? kMsgIconInfo : kMsgIconWarning));
    result.message.x = std::to_string(result.rowsImported());
    result.message.y = std::to_string(result.rowsSkipped());
    if (!result.changedValues.empty()) {
        std::string list = fillPlaceholders(tx(kOwnImportValuesChanged),
                                            std::to_string(result.changedValues.size()), {});
        for (const std::string& line : result.changedValues) list += "\n" + line;
        result.message.detail = list;
    }
    return result;
}

}  // namespace dlu
