// The sample dialog: every control kind, filled with typical texts.

#include "platform/ui/sample/sample_dialog.h"


#include "platform/ui/combo_box.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/static_control.h"

namespace rz::ui::sample {
namespace {

// The ids match the texts "#1" and "#2" of the icon controls in kControls. Each letter in a grid
// has its colour in the string before it, so a new letter needs an entry there. draw is null,
// which leaves the text form in use.
constexpr IconResource kIcons[] = {
    {1,
     {16, 16, "k:000000 s:5070a0 w:c8e0ff g:808080 .:00000000",
      "................\n"
      "..kkkkkkkkkkkk..\n"
      "..kssssssssssk..\n"
      "..kswwwwwwwwsk..\n"
      "..kswwwwwwwwsk..\n"
      "..kswwwwwwwwsk..\n"
      "..kswwwwwwwwsk..\n"
      "..kswwwwwwwwsk..\n"
      "..kssssssssssk..\n"
      "..kkkkkkkkkkkk..\n"
      ".kggggggggggggk.\n"
      "kggkgkgkgkgkgggk\n"
      "kgggggggggggggk.\n"
      ".kkkkkkkkkkkkk..\n"
      "................\n"
      "................\n"},
     nullptr},
    {2,
     {16, 16, "g:00b000 k:000000 .:00000000",
      "................\n"
      "..............g.\n"
      "...........g..g.\n"
      "........g..g..g.\n"
      ".....g..g..g..g.\n"
      ".....g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "..g..g..g..g..g.\n"
      "kkkkkkkkkkkkkkkk\n"
      "................\n"},
     nullptr},
};

// A separator has empty text, command 0 and the kSeparator flag.
constexpr MenuItemResource kTools[] = {
    {u"&Edit Wireless Profiles...", 32780, 0}, {u"&Version Info...", 32776, 0}, {u"", 0, menu_flag::kSeparator},
    {u"&Load/Unload Automatically", 32781, menu_flag::kChecked}, {u"&Suspend While Connected", 32782, 0},
    {u"", 0, menu_flag::kSeparator}, {u"E&xit", 32777, 0}};
constexpr MenuItemResource kAdvanced[] = {{u"&Link Test...", 40009, 0}, {u"&Site Monitor...", 40010, 0}};
constexpr PopupResource kPopups[] = {{u"&Tools", kTools}, {u"&Advanced", kAdvanced}};
// fill_sample asks for this menu by the number 132, so the two must change together. The tables
// are linked by spans, which own nothing; as constants of the namespace they live as long as the
// process.
constexpr MenuResource kMenus[] = {{132, kPopups}};

// Ids that tie a control in kControls to the code that fills it. 1015, 1016 and 1007 have no name
// and are written out both there and in fill_sample, so a change has to be made in both places.
enum : int { kHeading = 1034, kStatus = 1013, kLine = 1028, kStation = 100, kPartner = 101, kLink = 1022,
             kList = 1000, kCombo = 1018, kView = 1001, kOpen = 1014 };

// The numbers are left, top, width and height in the dialog's own units: the line {0, 32, 209, 1}
// crosses the full width of 209. The list box, combo box, list view and button all end at 206, for
// example 162 + 44 for the button.
constexpr ControlTemplate kControls[] = {
    {WindowKind::kStatic, kHeading, u"Client:", {3, 19, 40, 12}},
    {WindowKind::kStatic, kStatus, u"Ready", {46, 19, 80, 12}},
    {WindowKind::kLine, kLine, u"", {0, 32, 209, 1}},
    {WindowKind::kIcon, kStation, u"#1", {6, 37, 20, 16}},
    {WindowKind::kIcon, kPartner, u"#2", {30, 37, 20, 16}},
    {WindowKind::kStatic, 1015, u"Network:", {6, 53, 50, 9}},
    {WindowKind::kStatic, 1005, u"HomeNet", {58, 53, 50, 9}},
    {WindowKind::kStatic, 1016, u"Channel:", {6, 62, 50, 9}},
    {WindowKind::kStatic, 1008, u"11", {58, 62, 50, 9}},
    {WindowKind::kStatic, 1007, u"Encryption:", {6, 71, 50, 9}},
    {WindowKind::kStatic, 1031, u"On", {58, 71, 50, 9}},
    {WindowKind::kStatic, kLink, u"Edit Wireless Profiles", {6, 82, 100, 9}, style::kVisible | style::kNotify},
    {WindowKind::kListBox, kList, u"", {112, 37, 94, 34}, style::kVisible | style::kVScroll | style::kHScroll},
    {WindowKind::kComboBox, kCombo, u"", {112, 76, 94, 45}, style::kVisible | style::kSort},
    {WindowKind::kListView, kView, u"", {3, 94, 203, 44}},
    {WindowKind::kButton, kOpen, u"&Open", {162, 142, 44, 14}},
};
// This face name is not in the kFaces table of text_renderer.cpp, so font_file picks the default
// face for it.
constexpr DialogTemplate kSample{{0, 0, 209, 160}, u"Sample", style::kCenter, u"MS Shell Dlg", 8, kControls};
// Carries only the menu and the icons. The dialog template is not among them and goes to
// create_dialog separately, through sample_template().
constexpr ResourceSet kResources{u"sample", {}, kMenus, {}, {}, kIcons};

}  // namespace

const DialogTemplate& sample_template() { return kSample; }
const ResourceSet& sample_resources() { return kResources; }

namespace {

// Changes a copy of the control's present font and sets it back, so the face and the other fields
// are kept. h must be a control for which get_font returns a font.
void style_label(Hwnd h, int weight, double factor, bool underline) {
  FontDesc f = *get_font(h);
  f.weight = weight;
  // The cast drops the fraction: 8 * 1.3 = 10.4 gives 10. The factor applies to the present
  // height, so styling the same label twice enlarges it twice.
  f.height = static_cast<int>(f.height * factor);
  f.underline = underline;
  set_font(h, f);
}

}  // namespace

// d must be a dialog made from sample_template(), since the controls are found by its ids, and mod
// the handle from registering sample_resources(), which holds the menu. Meant to run once per
// dialog, because it adds to the lists and scales the fonts.
void fill_sample(Hwnd d, Module mod) {
  Hwnd bar = command_bar_create(d, 1);
  command_bar_insert_menu(bar, mod, 132);
  command_bar_add_close(bar);
  style_label(get_item(d, kHeading), 700, 1.3, false);
  style_label(get_item(d, kStatus), 700, 1.3, false);
  set_text_colors(get_item(d, kHeading), rgb(0, 0, 128), rgb(192, 192, 192));
  // The three captions turn bold at their present size; the values beside them keep the dialog's
  // font.
  for (int id : {1015, 1016, 1007}) style_label(get_item(d, id), 700, 1.0, false);
  style_label(get_item(d, kLink), 400, 1.0, true);
  set_text_colors(get_item(d, kLink), rgb(20, 30, 150), rgb(192, 192, 192));
  Hwnd list = get_item(d, kList);
  for (const char16_t* line : {u"Client:   2.12", u"Driver Name:   RZ", u"Rates:   1, 2, 5.5, 11  Mbit/s"})
    list_box_add(list, line);
  // Selects by position, so the lines have to be added first.
  list_box_select(list, 0);
  Hwnd combo = get_item(d, kCombo);
  combo_add(combo, u"Station B");
  // Uses the index that combo_add returns instead of a fixed one, so the selection follows
  // "Station A" wherever the kSort style of this combo box puts it.
  combo_select(combo, combo_add(combo, u"Station A"));
  Hwnd view = get_item(d, kView);
  // Columns come before rows because the cells below are addressed by these column numbers. The
  // widths add up to 100 + 100 + 40 = 240.
  list_view_add_column(view, 0, u"Network Name", 100);
  list_view_add_column(view, 1, u"Network Type", 100);
  list_view_add_column(view, 2, u"Channel", 40);  // wider than the list: a horizontal bar
  const char16_t* rows[][3] = {{u"HomeNet", u"Infrastructure", u"11"}, {u"Cafe", u"Peer to Peer", u"3"}};
  for (int i = 0; i < 2; ++i) {
    // Inserting the row also sets its first column, so only columns 1 and 2 remain to be filled,
    // and only once the row exists.
    list_view_insert_row(view, i, rows[i][0]);
    list_view_set_cell(view, i, 1, rows[i][1]);
    list_view_set_cell(view, i, 2, rows[i][2]);
  }
  list_view_set_cell(view, 0, 0, u"HomeNet");
}

}  // namespace rz::ui::sample
