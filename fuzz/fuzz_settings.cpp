// The settings values read at start-up, through the settings store: the
// last model, the window placement, the security record, the port path and
// the language. Each value that parses formats to text that parses to the
// same value; a value that does not parse changes nothing.
//
// Input: the values of LastModel, LastWinPos, Protect, ComPortPath and
// Language, in that order, separated by NUL bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "fake_serial.h"
#include "app/app_settings.h"
#include "app/security_lock.h"
#include "fuzz_support.h"
#include "i18n/language_choice.h"
#include "link/radio_link.h"
#include "model/model_catalogue.h"
#include "system/settings_store.h"

namespace {

using namespace dlu;

class NoCredentials final : public CredentialStore {
  public:
    std::optional<std::string> load(const std::string&) const override { return std::nullopt; }
    bool save(const std::string&, const std::string&) override { return false; }
    void erase(const std::string&) override {}
    bool protectedBySystem() const override { return false; }
};

bool samePlacement(const WindowPlacement& a, const WindowPlacement& b) {
    return formatPlacement(a) == formatPlacement(b) && a.flags == b.flags &&
           a.showState == b.showState && a.left == b.left && a.bottom == b.bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static CTextTable table = [] {
        CTextTable t;
        t.setSearchDirectories({fuzz::dataDir()});
        FUZZ_CHECK(t.switchLanguage("English") == kTextsLoaded);
        return t;
    }();

    const char* names[] = {"LastModel", "LastWinPos", kProtectValue, "ComPortPath", "Language"};
    MemorySettings settings;
    {
        const std::string text(reinterpret_cast<const char*>(bytes), size);
        size_t at = 0;
        for (const char* name : names) {
            if (at > text.size()) break;
            size_t end = text.find('\0', at);
            if (end == std::string::npos) end = text.size();
            settings.setText(kSettingsSection, name, text.substr(at, end - at));
            at = end + 1;
        }
    }
    const SettingsStore& store = settings;

    // LastModel: the start-up image is built from whatever identity it gives.
    const Identity id = parseLastModel(store.text(kSettingsSection, "LastModel"));
    FUZZ_CHECK(parseLastModel(formatIdentity(id)) == id);
    CRadioData data;
    data.newImage(id, 1, true);

    // LastWinPos.
    if (auto placement = parsePlacement(store.text(kSettingsSection, "LastWinPos"))) {
        auto again = parsePlacement(formatPlacement(*placement));
        FUZZ_CHECK(again && samePlacement(*again, *placement));
    }

    // Protect: a record that parses formats to itself; without one there is no lock.
    NoCredentials credentials;
    CSecurityLock lock(settings, credentials);
    lock.load();
    if (auto text = store.text(kSettingsSection, kProtectValue)) {
        if (auto record = ProtectRecord::parse(*text)) {
            FUZZ_CHECK(lock.hasPassword() && lock.startupLock() == record->startupLock);
            auto again = ProtectRecord::parse(record->format());
            FUZZ_CHECK(again && again->format() == record->format());
        } else {
            FUZZ_CHECK(!lock.hasPassword() && !lock.startupLock());
        }
    }
    FUZZ_CHECK(!lock.dataFileFlag());

    // ComPortPath: the link opens whatever device it names.
    test::FakeSerial device;
    test::FakeClock clock;
    CRadioLink link(device, clock);
    link.setPortName(store.text(kSettingsSection, "ComPortPath").value_or(""));
    const std::string device_name = link.deviceName();
    FUZZ_CHECK(link.openPort());
    FUZZ_CHECK(device.openedName == device_name);
    link.closePort();

    // Language: a name that is not a language file's keeps the texts.
    const std::string before = table.languageName();
    const size_t count = table.size();
    if (table.switchLanguage(store.text(kSettingsSection, "Language").value_or("English")) !=
        kTextsLoaded)
        FUZZ_CHECK(table.languageName() == before && table.size() == count);
    return 0;
}
