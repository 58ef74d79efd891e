/*
 * Holds the fixed name table and counts how much of it is in use. The 52 names fill slots 0 to 51,
 * and the slots the initializer leaves out are null, which ends the list. A name's position is its
 * meaning, so inserting, sorting or removing one changes what the later indexes stand for; a new
 * name goes after the last.
 */
#include "monitor/model/card_vendors.h"

namespace rz::model {

// Names of this system's own invention; the order is the index the cards
// report.
const char16_t* const kCardVendors[kCardVendorSlots] = {
    u"Aldervane Radio",       u"Brisklink Devices",   u"Cobaltmere Networks", u"Dunmore Wireless",
    u"Emberfield Labs",       u"Fenwick Signalworks", u"Glimmerpoint",        u"Harrowgate Systems",
    u"Ivory Crest Radio",     u"Jasperholm",          u"Kestrelwave",         u"Larkspur Data",
    u"Mossbank Electronics",  u"Northcairn",          u"Orchard Lane Radio",  u"Pebblebrook Systems",
    u"Quillstone",            u"Rookwood Devices",    u"Saltmarsh Networks",  u"Thistledown Radio",
    u"Umberline",             u"Vellum Bay",          u"Willowmere Wireless", u"Yarrowfield",
    u"Zephyrine Labs",        u"Amberwick",           u"Bramblecote Radio",   u"Cinderford Systems",
    u"Driftmoor",             u"Elderhythe",          u"Foxglove Data",       u"Greyfell Networks",
    u"Heronsgate",            u"Inglenook Devices",   u"Jackdaw Radio",       u"Kittiwake Reach",
    u"Lanternfield",          u"Marigold Wireless",   u"Nettlecombe",         u"Oakhollow Systems",
    u"Pinecrest Radio",       u"Quarrybank",          u"Ravensmoor",          u"Sorrelgate",
    u"Tumbledown Devices",    u"Upton Vale Radio",    u"Vantmoor Networks",   u"Wrenfield",
    u"Yewbarrow",             u"Zinnia Signal",       u"Ashgrove Telemetry",  u"Bellhaven Wireless",
};

// Gives 52 with this table. The slot bound is tested before the entry, so a full table is not read
// past its end.
std::size_t card_vendor_count() {
  std::size_t n = 0;
  while (n < kCardVendorSlots && kCardVendors[n]) ++n;
  return n;
}

}  // namespace rz::model
