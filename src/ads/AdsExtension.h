#pragma once
// Density conversions for ad layouts, on whole pixels and points (160 points per inch).
namespace Tesk::Api::Ads {

struct AdsExtension {
    static int DpToPixel(int dp, float dpi);     // truncate(dpi x dp / 160)
    static int PixelToDp(int pixel, float dpi);  // truncate(pixel x 160 / dpi)
    static int DpToPixel(int dp);                // on the screen's dpi
    static int PixelToDp(int pixel);
};

}  // namespace Tesk::Api::Ads
