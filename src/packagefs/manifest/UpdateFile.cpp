#include "packagefs/manifest/UpdateFile.h"

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Type.h"
#include "packagefs/paths/sIO.h"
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

std::string UpdateFile::RefusalOf(std::string_view name) {
    return Files::IsPlainPath(name) ? "" : "it is no plain relative name";
}

void UpdateFile::LogToFile(AssetBundle& bundle, const Ref<UpdateFile>& updateFile, const std::string& path) {
    Log::Info("LogToFile:" + path);
    std::string text = Format("=======> FileMapName:{0} \n", updateFile ? updateFile->ToString() : "");
    const std::vector<std::string> names = bundle.AssetPaths();
    text += Format("=======> AssetNames {0} \n", names.size());
    for (std::size_t i = 0; i < names.size(); ++i) text += Format("{0}-{1}\n", i, names[i]);
    text += "=======> LoadAllAssets \n";
    for (const Ref<Object>& asset : bundle.LoadAllAssets()) {
        text += Format("{0} - {1}\n", asset->Name(), asset->GetType().Name());
    }
    if (updateFile) {
        text += "=======> FileName - MD5 \n";
        for (const std::string& name : updateFile->fileName) text += name + " - " + updateFile->fileDic[name] + "\n";
    } else {
        text += "updateFile is null\n";
    }
    sIO::WriteAllText(path, text);
}

void UpdateFile::Describe(Type<UpdateFile>& type) {
    type.Field("fileName", &UpdateFile::fileName, Stored)
        .Field("size", &UpdateFile::size, Stored)
        .Field("md5", &UpdateFile::md5, Stored);
}

}  // namespace Tessel
