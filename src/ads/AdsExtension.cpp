/*
 * Converts between dp and pixels, truncating both ways, so a round trip can lose one: at 420 dpi,
 * 50 dp gives 131 pixels, which give back 49 dp.
 */
#include "ads/AdsExtension.h"

#include "engine/Platform.h"

namespace Tesk::Api::Ads {

int AdsExtension::DpToPixel(int dp, float dpi) { return static_cast<int>(dpi * static_cast<float>(dp) / 160); }
int AdsExtension::PixelToDp(int pixel, float dpi) { return dpi > 0 ? static_cast<int>(static_cast<float>(pixel) * 160 / dpi) : 0; }
int AdsExtension::DpToPixel(int dp) { return DpToPixel(dp, engine::Platform::ScreenDpi()); }
int AdsExtension::PixelToDp(int pixel) { return PixelToDp(pixel, engine::Platform::ScreenDpi()); }

}  // namespace Tesk::Api::Ads
