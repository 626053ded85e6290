#pragma once

#include "engine/Vocabulary.h"

/// The showroom's built-in pictures: the placeholders of empty frames, and the badges.
namespace ShowroomPictures {

/// Invites the owner to put something there.
inline constexpr std::string_view kOwnEmptyFrame = "textrue/dianji";
inline constexpr std::string_view kVisitedEmptyFrame = "textrue/other_dianji";

// Sale states.
inline constexpr std::string_view kOnDisplay = "textrue/3d_zhanshizhong";
inline constexpr std::string_view kSoldOut = "textrue/3d_shouqi";
inline constexpr std::string_view kPreSale = "textrue/3d_yushouzhong";
inline constexpr std::string_view kForSale = "textrue/3d_jishou";
inline constexpr std::string_view kGift = "textrue/3d_zengyu";

// Product types.
inline constexpr std::string_view kCopyright = "textrue/zhanwei_banquan";
inline constexpr std::string_view kDerivative = "textrue/zhanwei_yansheng";
inline constexpr std::string_view kDigital = "textrue/zhanwei_shuzi";

/// Adds them to the built-in assets. Each is drawn on first use.
void Register();

/// Makes the picture the main texture of the object's own material.
void Put(std::string_view picture, SceneObject& quad);
/// The same, and scales the upright quad to the picture. False, and nothing changes, when there is no such picture.
bool PutFitted(std::string_view picture, SceneObject& quad);

}  // namespace ShowroomPictures
