// CMDC1200View: the radio's own MDC-1200 ID, the data and acknowledgement
// timing, the PC interface protocol and three switches, on one page.
#include "forms/form_binder.h"
#include "model/mdc_items.h"
#include "model/radio_data.h"
#include "model/sendral_items.h"
#include "views/signaling/signaling_views.h"

namespace dlu {

namespace {

constexpr Ctl kIdSpin{1416, kSpin};

// clang-format off
constexpr FormRow kRows[] = {
    // item               control                 spin     label (ctl, text)    input      help
    {kItemMdcOwnId,       edit(1415),             kNoSpin, {1414, 10021003},    hexNoF(4), 69633},
    // The template's spin button of the own ID stays hidden.
    {kNoItem,             kIdSpin,                kNoSpin, {},                  none,      kNoHelp, kAllPages, never},
    {6657,                edit(1412),             1413,    {1411, 10021005},    digits(4), 69634},
    {kItemMdcAckDelay,    edit(1418),             1419,    {1417, 10032003},    decimal(4), 69635},
    {kItemMdcMaxAckDelay, edit(1421),             1422,    {1420, 10032004},    decimal(4), 69636},
    {kItemMdcPcProtocol,  edit(2019),             kList,   {2018, 10021079},    none,      69640},
    {6658,                check(1409, 10021007),  kNoSpin, {},                  none,      69637},
    {6659,                check(1410, 10032005),  kNoSpin, {},                  none,      69638},
    {6660,                check(1264, 10032002),  kNoSpin, {},                  none,      69639},
    {kNoItem,             button(kCloseButton, kTextClose)},
    {kNoItem,             button(kHelpButton, kTextHelp), kNoSpin, {},          none,      69632},
};
// clang-format on

bool isAckTime(int item) {
    return item == kItemMdcAckDelay || item == kItemMdcMaxAckDelay;
}
class CMDC1200View : public FormBinder {
  public:
    explicit CMDC1200View(CRadioData& data) : FormBinder(data) {}

    void buildDescriptors() override { addRows(kRows); }
    // The window's PC interface protocol is the Sendral window's item.
    int dataItem(int item) const override {
        return item == kItemMdcPcProtocol ? kItemPcProtocol : item;
    }
    // The ACK times step by 0.50 s over 0.50 .. 60.00 s.
    SpinRange spinRange(int item) const override {
        if (isAckTime(item)) return {50, 50, 6000};
        return FormBinder::spinRange(item);
    }
    void normaliseText(int item, std::string& text) override {
        if (isAckTime(item)) text = twoDecimals(text);
    }
    bool formatValue(int item, int value, std::string& text) override {
        if (!isAckTime(item)) return false;
        text = twoDecimals(std::to_string(value / 100) + "." + std::to_string(100 + value % 100).substr(1));
        return true;
    }
    // Enter moves on as Tab does, except on the Close and Help buttons.
    bool onKeyDown(const WindowMessage& msg) override {
        if (msg.key != kKeyEnter) return false;
        const ControlDescriptor* d = findByControl(msg.control);
        if (!d || d->item == kNoItem) return false;
        if (d->kind == kEdit) editDone(d->item);
        moveFocus(d->item, msg.shift);
        return true;
    }
    // The Sendral window shows the same protocol byte.
    void afterCommit(int item) override {
        if (item == kItemMdcPcProtocol) notifyOthers(kItemPcProtocol, 0);
    }
};

}  // namespace

const FormDefinition kMdc1200Form = {
    .name = "MDC-1200",
    .caption = "MDC-1200",
    .help = 69632,
    .rows = kRows,
    .makeBinder = [](CRadioData& d, const FormDefinition&) -> std::unique_ptr<FormBinder> {
        return std::make_unique<CMDC1200View>(d);
    },
};

}  // namespace dlu
