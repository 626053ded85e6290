#include "packagefs/manifest/UpdateFile.h"

#include "engine/reflect/Type.h"
#include "packagefs/runtime/Lookup.h"

namespace Tessel {

void UpdateFile::OnAfterDeserialize() {
    if (md5.size() != fileName.size() || size.size() != fileName.size()) {
        throw Error("the lists of the file map differ in length");
    }
    for (std::size_t i = 0; i < fileName.size(); ++i) {
        fileDic.emplace(fileName[i], md5[i]);
        md5Dic.emplace(md5[i], fileName[i]);
    }
}

const std::string* UpdateFile::GetMd5(std::string_view file) const {
    return Lookup(fileDic, file);
}

const std::string* UpdateFile::GetFileName(std::string_view md5) const {
    return Lookup(md5Dic, md5);
}

void UpdateFile::Describe(Type<UpdateFile>& type) {
    type.Field("fileName", &UpdateFile::fileName, Stored)
        .Field("size", &UpdateFile::size, Stored)
        .Field("md5", &UpdateFile::md5, Stored)
        .Method("OnAfterDeserialize", &UpdateFile::OnAfterDeserialize, Message);
}

}  // namespace Tessel
