#pragma once

#include <functional>

#include "engine/data/Json.h"
#include "engine/scene/ObjectTemplate.h"

namespace Vessa {

/// Finds the asset that a template names as "@<path>", for a member of that type. Empty when there is none.
using AssetResolver = std::function<Ref<Object>(std::string_view path, const TypeInfo& type)>;

// docs/templates.md has the JSON forms. Each raises an `Error` that names the place of a mistake. An asset that cannot
// be found is logged, and leaves its member empty.
Ref<ObjectTemplate> ReadTemplate(const Json& json, const AssetResolver& assets = {});
Ref<SceneAsset> ReadScene(const Json& json, const AssetResolver& assets = {});
/// Any other described object, such as a material: its stored members, and its "type" unless that is `expected`.
Ref<Shared> ReadRecord(const Json& json, const TypeInfo& expected, const AssetResolver& assets = {});

/// The paths of the assets that `json` names, for the content builder.
std::vector<std::string> ReferencedAssets(const Json& json);

}  // namespace Vessa
