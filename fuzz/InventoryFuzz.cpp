// The saved inventory's parser: any text is either refused with a SecureDataError (the start-up
// check calls the entry unreadable) or read into an inventory that saves and reads back the same.
#include <cstdint>

#include "FuzzSupport.h"
#include "app/Inventory.h"
#include "tesk/SecureDataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Tesk::Inventory inventory;
    try {
        inventory = Tesk::Inventory::FromJson(fuzz::Text(data, size));
    } catch (const Tesk::Core::Data::SecureDataError&) {
        return 0;
    }
    fuzz::Require(Tesk::Inventory::FromJson(inventory.ToJson()) == inventory, "a read inventory saves and reads back the same");
    return 0;
}
