/*
 * Names MAX's own fields, has Shared add the shared ones, then reads them all from the JSON in one
 * pass.
 */
#include "ads/MaxSettings.h"

namespace Tesk::Api::Ads {

void MaxSettings::Load(const nlohmann::ordered_json& json, const std::string& file) {
    FieldReader r;
    r.Text("maxSDKKey", maxSDKKey);
    r.Bool("autoRefreshBanner", autoRefreshBanner);
    r.Whole("position", position);
    r.Bool("autoRefreshMRec", autoRefreshMRec);
    Shared(r);
    r.Read(json, file, "MaxSettings");
}

}  // namespace Tesk::Api::Ads
