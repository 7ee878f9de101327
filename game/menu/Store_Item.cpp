/*
 * Registers the offer's fields and the enum's names with their numbers, which have to match the
 * values in the header.
 */
#include "game/menu/Store_Item.h"

#include "engine/core/TypeRegistry.h"

namespace game {

[[maybe_unused]] static const bool kStoreItemTypeRegistered = engine::registerEnum<StoreItemType>(
    "StoreItemType",
    {{"Health_Booster", 0}, {"Speed_Booster", 1}, {"EnemyDamage_Booster", 2}, {"Shield", 3}, {"Freez_Timer", 4}});

KESTREL_REGISTER(Store_Item) { r.field(MEMBER(_type)).field(MEMBER(price)); }

}  // namespace game
