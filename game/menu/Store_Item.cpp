/*
 * Makes the store offer's kind and price known to the type registry, with a name for each enum
 * value from 0 to 4.
 */
#include "game/menu/Store_Item.h"

#include "engine/core/TypeRegistry.h"

namespace game {

[[maybe_unused]] static const bool kStoreItemTypeRegistered = engine::registerEnum<StoreItemType>(
    "StoreItemType",
    {{"Health_Booster", 0}, {"Speed_Booster", 1}, {"EnemyDamage_Booster", 2}, {"Shield", 3}, {"Freez_Timer", 4}});

KESTREL_REGISTER(Store_Item) { r.field("_type", &Store_Item::_type).field("price", &Store_Item::price); }

}  // namespace game
