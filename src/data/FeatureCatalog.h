#pragma once

namespace figurio {

// Makes every feature kind (and the run-time doll) known to the resource store by its class
// name, which is the "type" member of its data-asset files. Call once before the first load;
// calling again changes nothing.
class FeatureCatalog {
public:
    static void RegisterTypes();
};

}  // namespace figurio
