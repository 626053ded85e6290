/*
 * Drives the resource manager from Lua, as game scripts do, and checks results, reference counts
 * and callbacks. SetUp serves the same small content to each test and installs a shared callback
 * that appends id, object and kind to `results`. A test issues its requests in one Lua chunk, lets
 * frames run until a Lua condition holds, and then reads what arrived. Entries are read by
 * position, so the order of the requests matters.
 */
#include "engine/render/Sprite.h"
#include "streaming/StreamingTest.h"

namespace {

class ResourceScriptThreads : public StreamingTest {
protected:
    void SetUp() override {
        Start({{"Texts/a.txt", "A"},
               {"dot.png", std::string(AsText(Picture::Filled(2, 2, TextureFormat::RGBA32, 255).EncodePng()))},
               {"door.prefab", "{}"},
               {"venue.scene", R"({"objects": [{"name": "Stage", "from": "@door.prefab"}]})"}});
        // `R` and `results` are globals because each call of Lua runs a chunk of its own, where a
        // local would be gone by the next call.
        Lua(R"(R = V.Tessel.ResourceManager
               results = {}
               R.loadCallBack = function(id, object, kind) results[#results + 1] = {id, object, kind} end)");
    }

    bool RunUntilLua(const std::string& condition) {
        // The condition has to be a single Lua expression, since `return` is put before it. It is
        // evaluated anew each time RunUntil asks.
        return RunUntil([&] { return Lua("return " + condition).AsBool(); });
    }
};

// Reading bytes counts no asset, so assetCount is still 0 after the loop. The final count of 3 is
// one load by type id, one through defaultLoad and one inside the GetRefCount call itself. An id
// that is bound to one type refuses another with a Lua error.
TEST_F(ResourceScriptThreads, EveryFormOfAPathReachesTheAsset) {
    EXPECT_EQ(LuaError(R"(
        for _, path in ipairs{'a.txt', 'Texts/a.txt', 'Assets/AssetsPackage/Texts/a.txt'} do
            assert(R.LoadBytes(path) == 'A')
            local known, full = R.GetRealPath(path)
            assert(known and full == 'Assets/AssetsPackage/Texts/a.txt')
        end
        assert(R.assetCount == 0 and R.LoadLuaBytes('door.prefab') == nil)
        assert(R.SearchPathMD5('door_prefab.assetbundle') == R.GetMD5('door_prefab.assetbundle'))

        R.SetTypeID(Vessa.TextAsset, 4)
        assert(not pcall(R.SetTypeID, Vessa.SceneObject, 4))
        assert(select(2, R.GetTypeID(4)) == Vessa.TextAsset)
        assert(R.LoadAsset('a.txt', 4) == R.defaultLoad:LoadAsset('a.txt', Vessa.TextAsset))
        assert(R.GetRefCount(R.LoadAsset('a.txt', Vessa.TextAsset)) == 3))"),
              "");
    EXPECT_THAT(log.errors, IsEmpty());
}

// The script checks `calls == 2` without letting a frame run, which proves that a missing asset is
// reported inside the call, with id -1 and nil.
TEST_F(ResourceScriptThreads, AMissingAssetAnswersBeforeTheCallReturns) {
    EXPECT_EQ(LuaError(R"(
        local calls = 0
        local function receive(id, object) assert(id == -1 and object == nil); calls = calls + 1 end
        assert(R.LoadAssetAsync('nope', Vessa.TextAsset, 0, receive) == -1)
        assert(R.LoadAssetAsyncInstantiate('nope', 0, receive) == -1)
        assert(calls == 2 and R.LoadAssetAsyncInstantiateCo('nope', 0):IsDone())
        assert(R.AsyncLoadAsset(12, Vessa.TextAsset, 0) == -1)
        assert(R.AsyncLoadAsset('door_prefab.assetbundle', Vessa.TextAsset, 0) == -1)
        assert(R.AsyncLoadAsset('door_prefab.assetbundle', 0, 0) >= 0))"),
              "");
    EXPECT_THAT(log.errors, Contains("资源不存在nope"));
    // Of the AsyncLoadAsset requests only the last got an id of 0 or more, so one entry is
    // awaited.
    EXPECT_TRUE(RunUntilLua("#results == 1"));
}

// Id 5 is bound to no type. The synchronous load gives nil, while the asynchronous ones are still
// accepted and report nil through the shared callback.
TEST_F(ResourceScriptThreads, AnUnboundTypeIdAsksForNoTypeAndFindsNothing) {
    EXPECT_EQ(LuaError(R"(
        R.SetTypeID(Vessa.TextAsset, 4)
        assert(R.LoadAsset('a.txt', 4) ~= nil and R.LoadAsset('a.txt', 5) == nil)
        assert(R.AsyncLoadAsset('a.txt', 5, 0) >= 0 and R.AsyncLoadInstantiate('door.prefab', 5, 0) >= 0))"),
              "");
    ASSERT_TRUE(RunUntilLua("#results == 2"));
    EXPECT_TRUE(Lua("return results[1][2] == nil and results[2][2] == nil").AsBool());
    // A failed instantiation keeps its own kind, so a script can still tell which sort of request
    // it was.
    EXPECT_EQ(Lua("return results[2][3]").AsInteger(),
              static_cast<int>(Tessel::LoadCallBackType::AsyncPrefabInstantiate));
    EXPECT_THAT(log.errors, Contains("加载不到资源:Assets/AssetsPackage/Texts/a.txt,, Instantiate:False"));
}

// Neither the missing asset nor the request with type id 7 uses up the overrides; the first
// untyped request for the door does. Missing assets add no entry, and the last request answers to
// its own callback, so of five requests three land in `results`: typed, overridden, plain.
TEST_F(ResourceScriptThreads, OverridesGoToTheNextUntypedInstanceOnly) {
    Lua(R"(R.SetTypeID(Vessa.SceneObject, 7)
           R.SetInstantiateActive(false)
           R.SetInstantiatePosition(1, 2, 3, 0)
           R.SetInstantiateScale(2, 2, 2, 0)
           R.AsyncLoadInstantiate('nope', 0)
           R.AsyncLoadInstantiate('door.prefab', 7, 0)
           R.AsyncLoadInstantiate('door.prefab', 0)
           R.AsyncLoadInstantiate('door.prefab', 0)
           local id = R.AsyncLoadInstantiate('door.prefab', 0)
           R.RegisterCallBack(id, function() registered = true end)
           assert(not pcall(R.RegisterCallBack, id, print)))");
    // The last request carries this flag, so the three before it are expected to have reported by
    // then.
    ASSERT_TRUE(RunUntilLua("registered == true"));
    EXPECT_EQ(Lua("return #results").AsInteger(), 3);
    const auto instance = [&](int index) { return Lua(Format("return results[{0}][2]", index)).Find<SceneObject>(); };
    EXPECT_TRUE(instance(1)->IsActiveSelf() && instance(3)->IsActiveSelf());
    EXPECT_FALSE(instance(2)->IsActiveSelf());
    EXPECT_THAT(instance(2)->GetTransform().Position(), IsAt(1, 2, 3));
    EXPECT_THAT(instance(2)->GetTransform().LocalScale(), IsAt(2, 2, 2));
}

TEST_F(ResourceScriptThreads, APictureIsATextureOrASpriteAsAskedWithOneCount) {
    Lua("texture = R.LoadAssetCo('dot.png', Vessa.Texture2D, 0); sprite = R.LoadAssetCo('dot.png', Vessa.Sprite, 0)");
    ASSERT_TRUE(RunUntilLua("sprite.isDone"));
    EXPECT_EQ(Lua("return sprite.asset").Find<Sprite>()->GetTexture(), Lua("return texture.asset").Find<Texture2D>());
    // The picture was loaded twice, and one reference is given back through each object. That the
    // count reaches 0 shows that texture and sprite share it.
    EXPECT_EQ(Lua("R.Release(texture.asset, -1); R.Release(sprite.asset, -1); return R.assetCount").AsInteger(), 0);
}

TEST_F(ResourceScriptThreads, ALoadedSceneCanBeEnteredWithoutLosingTheLoader) {
    Lua("R.LoadAssetAsync('venue.scene', Vessa.SceneAsset, 0, function(_, scene) Vessa.Scenes.Load(scene) end)");
    ASSERT_TRUE(RunUntil([] { return !!SceneObject::Find("Stage"); }));
    // The scene was entered from inside a load's callback, so this later request shows that the
    // manager still works. The scene's load had a callback of its own and left `results` empty.
    Lua("R.AsyncLoadAsset('a.txt', Vessa.TextAsset, V.Tessel.AsyncPriority.Text)");
    EXPECT_TRUE(RunUntilLua("#results == 1 and results[1][3] == V.Tessel.LoadCallBackType.Async"));
}

}  // namespace
