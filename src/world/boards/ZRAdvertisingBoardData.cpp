/*
 * Gives reflection the record's constructor and its fields under the names that scripts use, so a
 * string here must change together with the scripts that read it, not just with the C++ member.
 */
#include "world/boards/ZRAdvertisingBoardData.h"

#include "engine/reflect/Type.h"

void ZRAdvertisingBoardData::Describe(Type<ZRAdvertisingBoardData>& type) {
    using Self = ZRAdvertisingBoardData;
    // A record made through the empty constructor starts from the defaults in the class: type 0,
    // which shows nothing, activityId 0 for no activity, and backlinksType 0 for no link.
    type.Constructor<>()
        .Field("id", &Self::id)
        .Field("type", &Self::type)
        .Field("textrueUrl", &Self::textrueUrl)
        .Field("videoUrl", &Self::videoUrl)
        .Field("verNum", &Self::verNum)
        .Field("videoWidth", &Self::videoWidth)
        .Field("videoHeight", &Self::videoHeight)
        .Field("beginTime", &Self::beginTime)
        .Field("endTime", &Self::endTime)
        .Field("activityId", &Self::activityId)
        .Field("activityType", &Self::activityType)
        .Field("activityTextrueUrl", &Self::activityTextrueUrl)
        .Field("activityVideoUrl", &Self::activityVideoUrl)
        .Field("activityVerNum", &Self::activityVerNum)
        .Field("activityVideoWidth", &Self::activityVideoWidth)
        .Field("activityVideoHeight", &Self::activityVideoHeight)
        .Field("everydayChange", &Self::everydayChange)
        .Field("dayList", &Self::dayList)
        .Field("backlinksType", &Self::backlinksType)
        .Field("backlinksValue", &Self::backlinksValue)
        .Field("isVisable", &Self::isVisable)
        .Field("isVideoStream", &Self::isVideoStream)
        .Field("videoStreamUrl", &Self::videoStreamUrl);
}
