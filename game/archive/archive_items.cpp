/*
 * Stores the record as a header followed by its fields in a fixed order, which loading and saving
 * must share, since values are matched by position alone.
 */
#include "game/archive/archive_items.h"

namespace wb {

void ArchiveItems::_OnClear() {
    reservedFlag = false;
    coins = 0;
    chiselType = ChiselTypeChisel1;
}

bool ArchiveItems::_OnLoad(ArchiveReader& r) {
    // The chain stops at the first failed read, so later fields keep their earlier values.
    return _ReadHeader(r, _signature, _version) && r.ReadBool(reservedFlag) && r.ReadInt32(coins) &&
           r.ReadInt32(chiselType) && r.ReadInt32(reserved1) && r.ReadInt32(reserved2) &&
           r.ReadInt32(reserved3) && r.ReadInt32(reserved4) && r.ReadInt32(reserved5);
}

bool ArchiveItems::_OnSave(ArchiveWriter& w) const {
    _WriteHeader(w, _signature, _version);
    w.WriteBool(reservedFlag);
    w.WriteInt32(coins);
    w.WriteInt32(chiselType);
    w.WriteInt32(reserved1);
    w.WriteInt32(reserved2);
    w.WriteInt32(reserved3);
    w.WriteInt32(reserved4);
    w.WriteInt32(reserved5);
    return true;
}

}  // namespace wb
