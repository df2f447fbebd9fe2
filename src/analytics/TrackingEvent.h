/*
 * Holds a table of texts as plain public strings, one member per name, each starting with a
 * built-in default. Fields pairs every member's name with a pointer to that member, so code can
 * reach a member from a name found in JSON without a branch for each one. A newly made object
 * therefore carries the full default catalogue, while Clear takes the same object to the opposite
 * state, with every text empty. Readers use the members directly, so a change made by Load or
 * Clear is seen at the next read.
 */
#pragma once
// The names of the tracking catalogue, an authored asset: the ad, level, day and placement names
// the facade sends are read from here, never from its code. The defaults below are the catalogue
// the game ships (data/resources/TrackingEvent/TrackingEvent.json lists them all); an asset file
// may change any of them. Load refuses a field that is unknown or not text, naming file and field.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The member name and the text it holds are separate things. The member name is the key an asset
// uses, and the text is what gets read out. They are equal for most members but not for all:
// win_level holds "level_passed". Renaming a member changes the asset key, while editing its
// default changes only the text.
class TrackingEvent {
public:
    std::string af_aoa_api_called = "af_aoa_api_called";
    std::string af_aoa_displayed = "af_aoa_displayed";
    std::string af_native_api_called = "af_native_api_called";
    std::string af_native_displayed = "af_native_displayed";
    std::string af_mrec_displayed = "af_mrec_displayed";
    std::string af_banner_displayed = "af_banner_displayed";
    std::string af_inters_ad_eligible = "af_inters_ad_eligible";
    std::string af_inters_passed_capping_time = "af_inters_passed_capping_time";
    std::string af_inters_api_called = "af_inters_api_called";
    std::string af_inters_load_fail = "af_inters_load_fail";
    std::string af_inters_displayed = "af_inters_displayed";
    std::string af_rewarded_ad_eligible = "af_rewarded_ad_eligible";
    std::string af_rewarded_api_called = "af_rewarded_api_called";
    std::string af_rewarded_load_fail = "af_rewarded_load_fail";
    std::string af_rewarded_displayed = "af_rewarded_displayed";
    std::string af_rewarded_completed = "af_rewarded_completed";
    std::string af_rewarded_inter_ad_eligible = "af_rewarded_inter_ad_eligible";
    std::string af_rewarded_inter_api_called = "af_rewarded_inter_api_called";
    std::string af_rewarded_inter_displayed = "af_rewarded_inter_displayed";
    std::string af_rewarded_inter_completed = "af_rewarded_inter_completed";
    // The af_, ad_ and tesk_ad_ groups do not match one for one, so a name in one group cannot be
    // built by swapping the prefix of another. For example, ad_aoa_click and ad_banner_loaded have
    // no tesk_ad_ member, and the af_ group has load_fail texts where this one has loaded texts.
    std::string ad_aoa_loaded = "ad_aoa_loaded";
    std::string ad_aoa_show = "ad_aoa_show";
    std::string ad_aoa_click = "ad_aoa_click";
    std::string ad_mrec_show = "ad_mrec_show";
    std::string ad_native_loaded = "ad_native_loaded";
    std::string ad_native_show = "ad_native_show";
    std::string ad_banner_loaded = "ad_banner_loaded";
    std::string ad_banner_show = "ad_banner_show";
    std::string ad_inter_eligible = "ad_inter_eligible";
    std::string ad_inter_passed_capping_time = "ad_inter_passed_capping_time";
    std::string ad_inter_loaded = "ad_inter_loaded";
    std::string ad_inter_show = "ad_inter_show";
    std::string ad_inter_click = "ad_inter_click";
    std::string ad_reward_eligible = "ad_reward_eligible";
    std::string ad_reward_click = "ad_reward_click";
    std::string ad_reward_loaded = "ad_reward_loaded";
    std::string ad_reward_show = "ad_reward_show";
    std::string ad_reward_completed = "ad_reward_completed";
    std::string ad_reward_inter_eligible = "ad_reward_inter_eligible";
    std::string ad_reward_inter_click = "ad_reward_inter_click";
    std::string ad_reward_inter_loaded = "ad_reward_inter_loaded";
    std::string ad_reward_inter_show = "ad_reward_inter_show";
    std::string ad_reward_inter_completed = "ad_reward_inter_completed";
    std::string last_placement = "last_placement";
    std::string last_placement_inter = "last_placement_inter";
    std::string total_interstitial_ads = "total_interstitial_ads";
    std::string last_placement_rewarded_video = "last_placement_rewarded_video";
    std::string total_rewarded_video_ads = "total_rewarded_video_ads";
    std::string last_placement_rewarded_inter = "last_placement_rewarded_inter";
    std::string total_rewarded_inter_ads = "total_rewarded_inter_ads";
    std::string tesk_ad_aoa_loaded = "tesk_ad_aoa_loaded";
    std::string tesk_ad_aoa_show = "tesk_ad_aoa_show";
    std::string tesk_ad_mrec_show = "tesk_ad_mrec_show";
    std::string tesk_ad_native_loaded = "tesk_ad_native_loaded";
    std::string tesk_ad_native_show = "tesk_ad_native_show";
    std::string tesk_ad_banner_show = "tesk_ad_banner_show";
    std::string tesk_ad_inter_eligible = "tesk_ad_inter_eligible";
    std::string tesk_ad_inter_passed_capping_time = "tesk_ad_inter_passed_capping_time";
    std::string tesk_ad_inter_loaded = "tesk_ad_inter_loaded";
    std::string tesk_ad_inter_show = "tesk_ad_inter_show";
    std::string tesk_ad_inter_click = "tesk_ad_inter_click";
    std::string tesk_ad_reward_eligible = "tesk_ad_reward_eligible";
    std::string tesk_ad_reward_click = "tesk_ad_reward_click";
    std::string tesk_ad_reward_loaded = "tesk_ad_reward_loaded";
    std::string tesk_ad_reward_show = "tesk_ad_reward_show";
    std::string tesk_ad_reward_completed = "tesk_ad_reward_completed";
    std::string tesk_ad_reward_inter_eligible = "tesk_ad_reward_inter_eligible";
    std::string tesk_ad_reward_inter_click = "tesk_ad_reward_inter_click";
    std::string tesk_ad_reward_inter_loaded = "tesk_ad_reward_inter_loaded";
    std::string tesk_ad_reward_inter_show = "tesk_ad_reward_inter_show";
    std::string tesk_ad_reward_inter_completed = "tesk_ad_reward_inter_completed";
    std::string days_played = "days_played";
    std::string retention_day = "retention_day";
    std::string level_max = "level_max";
    // The text here is "level", not the member's own name, and level_id_param holds the same text.
    // Looking a member up by its text would be ambiguous, so the member name is what tells the two
    // apart.
    std::string current_level = "level";
    std::string last_level = "last_level";
    std::string af_level_start = "af_level_start";
    std::string af_level_achieved = "af_level_achieved";
    std::string af_level_win = "af_level_win";
    std::string af_level_lose = "af_level_lose";
    // This text ends in an underscore, as do the four members from start_level_x to checkpoint_x.
    // The underscore is part of the value, so an asset that replaces one of them has to supply its
    // own. The wording also differs from the member name: af_complete_level_x holds
    // "completed_level_".
    std::string af_complete_level_x = "completed_level_";
    std::string af_level_id_param = "lv";
    std::string start_level_x = "start_level_";
    std::string win_level_x = "win_level_";
    std::string lose_level_x = "lose_level_";
    std::string checkpoint_x = "checkpoint_";
    std::string level_start = "level_start";
    std::string level_end = "level_end";
    // These two hold "level_passed" and "level_failed", whereas win_level_x and lose_level_x above
    // hold "win_level_" and "lose_level_". The pairs are separate texts, and neither is derived
    // from the other.
    std::string win_level = "level_passed";
    std::string lose_level = "level_failed";
    std::string level_duration_param = "timeplayed";
    std::string level_id_param = "level";

    // Each field by its name, in the order above.
    static const std::vector<std::pair<std::string_view, std::string TrackingEvent::*>>& Fields();
    // Works on an existing object, so the texts it starts from are whatever the object holds at
    // that moment: the defaults after construction, or empty texts after Clear. The file argument
    // serves the error messages.
    void Load(const nlohmann::ordered_json& json, const std::string& file);
    void Clear();   // every name empty: what a missing asset leaves
};
