// The tool dialogs' resources: templates 138 to 141 and the format of the
// Version Info's first line. The status page's strings 1, 2 and 13 that the
// first line names come from the program's own table.

#include "monitor/ui/dialogs/tool_set.h"
#include "monitor/ui/dialogs/tool_ids.h"

namespace rz::monitor::dialogs {
namespace {

using rz::ui::ControlTemplate;
using rz::ui::DialogTemplate;
using rz::ui::kStaticId;
using rz::ui::WindowKind;
namespace style = rz::ui::style;

// Frame of all four dialogs: a title bar with the system menu, whose close button arrives as
// command 2.
constexpr std::uint32_t kFrame = style::kCaption | style::kSysMenu;
// A control that names a style replaces the default of ControlTemplate, so such entries have to
// include this one themselves.
constexpr std::uint32_t kShown = style::kVisible;

// Rectangles are x, y, width and height in dialog units: the list ends at 5 + 142 = 147 of 152
// across and 7 + 91 = 98 of 101 down. kNoIntegralHeight keeps that height instead of shrinking it
// to whole rows.
constexpr ControlTemplate kVersionControls[] = {
    {WindowKind::kListBox, kVersionList, u"", {5, 7, 142, 91},
     kShown | style::kBorder | style::kVScroll | style::kHScroll | style::kNoIntegralHeight},
};

// The rate table uses columns at x 57, 81, 103 and 127 for 1, 2, 5.5 and 11 Mbit/s, and the
// headings, the send row and the receive row must keep to them. The upper rows put the station at
// 57 and the partner at about 103. The texts "0" and "Partner" in the value fields are what shows
// until the dialog sets them. The first label has the shared kStaticId, so it cannot be looked up
// by an id of its own.
constexpr ControlTemplate kLinkTestControls[] = {
    {WindowKind::kStatic, kStaticId, u"Select a Partner:", {2, 2, 64, 8}},
    {WindowKind::kComboBox, link::kPartnerList, u"", {69, 1, 82, 45}, kShown | style::kSort | style::kVScroll},
    {WindowKind::kStatic, link::kMacLabel, u"MAC Address:", {2, 15, 56, 8}},
    {WindowKind::kStatic, link::kPartnerMac, u"Partner", {69, 15, 81, 9}},
    {WindowKind::kStatic, link::kStationHeading, u"Station", {57, 28, 34, 10}},
    {WindowKind::kStatic, link::kPartnerHeading, u"Partner", {101, 28, 44, 8}},
    {WindowKind::kLine, link::kHeadingLine, u"", {1, 40, 156, 1}},
    {WindowKind::kStatic, link::kSnrLabel, u"SNR", {2, 42, 30, 10}},
    {WindowKind::kStatic, link::kStationSnr, u"0", {57, 43, 20, 9}},
    {WindowKind::kStatic, link::kPartnerSnr, u"0", {103, 44, 17, 11}},
    {WindowKind::kStatic, link::kSignalLabel, u"Signal", {2, 52, 30, 12}},
    {WindowKind::kStatic, link::kStationSignal, u"0", {57, 53, 20, 8}},
    {WindowKind::kStatic, link::kPartnerSignal, u"0", {103, 54, 17, 8}},
    {WindowKind::kStatic, link::kNoiseLabel, u"Noise", {2, 63, 34, 12}},
    {WindowKind::kStatic, link::kStationNoise, u"0", {57, 64, 20, 10}},
    {WindowKind::kStatic, link::kPartnerNoise, u"0", {103, 65, 17, 9}},
    {WindowKind::kStatic, link::kRateLabel, u"Mbps", {2, 78, 30, 8}},
    {WindowKind::kStatic, link::kRate1Heading, u"1", {57, 79, 15, 8}},
    {WindowKind::kStatic, link::kRate2Heading, u"2 ", {81, 79, 7, 8}},
    {WindowKind::kStatic, link::kRate5_5Heading, u"5 ", {103, 79, 7, 8}},
    {WindowKind::kStatic, link::kRate11Heading, u"11 ", {127, 79, 11, 8}},
    {WindowKind::kLine, link::kRateLine, u"", {0, 89, 156, 1}},
    {WindowKind::kStatic, link::kSendLabel, u"Send", {2, 91, 33, 10}},
    {WindowKind::kStatic, link::kSend1, u"0", {57, 92, 19, 10}},
    {WindowKind::kStatic, link::kSend2, u"0", {81, 92, 19, 10}},
    {WindowKind::kStatic, link::kSend5_5, u"0", {103, 92, 19, 10}},
    {WindowKind::kStatic, link::kSend11, u"0", {127, 92, 19, 10}},
    {WindowKind::kStatic, link::kReceiveLabel, u"Receive", {2, 104, 35, 10}},
    {WindowKind::kStatic, link::kReceive1, u"0", {57, 105, 19, 10}},
    {WindowKind::kStatic, link::kReceive2, u"0", {81, 105, 19, 10}},
    {WindowKind::kStatic, link::kReceive5_5, u"0", {103, 105, 19, 10}},
    {WindowKind::kStatic, link::kReceive11, u"0", {127, 105, 19, 10}},
    {WindowKind::kStatic, link::kTotalLabel, u"Total", {14, 123, 31, 8}},
    {WindowKind::kStatic, link::kTotal, u"0", {48, 123, 19, 8}},
    {WindowKind::kStatic, link::kLostLabel, u"Lost", {67, 123, 28, 8}},
    {WindowKind::kStatic, link::kLost, u"0", {103, 123, 19, 8}},
};

// The list ends at 5 + 89 = 94, which leaves room for the button from 102 to 117. The ampersand
// makes O the button's access key.
constexpr ControlTemplate kSiteMonitorControls[] = {
    {WindowKind::kListView, kSiteList, u"", {3, 5, 154, 89}, kShown | style::kBorder},
    {WindowKind::kButton, kSiteOpen, u"&Open", {113, 102, 44, 15}},
};

// Uses the list id of the Site Monitor again, which works because ids are looked up within one
// dialog window. Without a button the list can run down to 5 + 112 = 117.
constexpr ControlTemplate kSiteDetailControls[] = {
    {WindowKind::kListView, kSiteList, u"", {3, 5, 154, 112}, kShown | style::kBorder},
};

constexpr DialogTemplate kVersion{{0, 0, 152, 101}, u"Version Info", kFrame, u"MS Shell Dlg", 8,
                                  kVersionControls};
constexpr DialogTemplate kLinkTest{{0, 0, 157, 145}, u"Link Test", kFrame, u"MS Shell Dlg", 8,
                                   kLinkTestControls};
constexpr DialogTemplate kSiteMonitor{{0, 0, 159, 124}, u"Site Monitor", kFrame, u"MS Shell Dlg", 8,
                                      kSiteMonitorControls};
// Same size as the Site Monitor. "Dialog" is just the title the template starts with.
constexpr DialogTemplate kSiteDetail{{0, 0, 159, 124}, u"Dialog", kFrame, u"MS Shell Dlg", 8,
                                     kSiteDetailControls};

// Ties each id to its template; the commands open a dialog by this number, so a template without
// an entry here cannot be found.
constexpr rz::ui::TemplateResource kTemplates[] = {
    {kVersionTemplate, &kVersion},
    {kLinkTestTemplate, &kLinkTest},
    {kSiteMonitorTemplate, &kSiteMonitor},
    {kSiteDetailTemplate, &kSiteDetail},
};

// The placeholders must match the arguments state_line() passes, in type and order: text, int,
// text. With build 661 and a ready card the line reads "Wireless LAN Driver (Build 661) Ready".
constexpr rz::ui::StringResource kStrings[] = {
    {kStringVersionLine, rz::ui::kLangEnglishUs, u"%s Driver (Build %d) %s"},
};

}  // namespace

ToolResources tool_resources() { return {kTemplates, kStrings, {}}; }

}  // namespace rz::monitor::dialogs
