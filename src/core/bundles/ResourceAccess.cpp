#include "core/bundles/ResourceAccess.h"

namespace {

ResourceAccess nothingPackaged;
ResourceAccess* current = &nothingPackaged;

}  // namespace

ResourceAccess& ResourceAccess::Current() {
    return *current;
}

void ResourceAccess::Install(ResourceAccess& access) {
    current = &access;
}
