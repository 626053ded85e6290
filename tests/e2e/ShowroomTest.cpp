/*
 * Plays one launch twice against the same content, data folder and picture server, and checks what
 * is drawn, requested and downloaded. The scripts ask the host for its list, load the venue when
 * the showroom changes, and report the end of loading only once both stands have a texture. The
 * test waits for that report and for the request that a tap causes, then logs out and reads the
 * screenshot. The second run must show the same pictures without adding to the paths the server
 * was asked for.
 */
#include "packagefs/TestContent.h"
#include "support/HostProcess.h"
#include "support/Pixels.h"
#include "support/TestServer.h"
#include "world/Stands.h"

namespace {

/// Two stands side by side, each filling its half of the view.
constexpr std::string_view kVenue = R"({"objects": [
    {"tag": "MainCamera", "position": [0, 0, -5], "components": [
        {"type": "Vessa.Camera", "orthographic": true, "orthographicSize": 0.5}, {"type": "TreasureSelect"}]},
    {"components": [{"type": "MaterialManager", "MaterialPrefabs": [{"shader": "@builtin/Unlit"}]}]},
    {"components": [{"type": "Vessa.Canvas"}], "children": [{"name": "touchPad", "components": [
        {"type": "Vessa.RectTransform", "anchor": "Stretch"}, {"type": "Vessa.Image", "color": [0, 0, 0, 0]}]}]},
    {"name": "showPosition1", "from": "@Stand.prefab", "position": [-0.5, 0, 0]},
    {"name": "showPosition2", "from": "@Stand.prefab", "position": [0.5, 0, 0]}]})";

/// They load the venue, and tell the host once both frames have their pictures.
constexpr std::string_view kScripts = R"(
    local Vessa, bridge, venue = Vintora.Vessa, Vintora.VessaToNative.Instance
    GameMain = {Start = function() bridge:GetTreasureList() end}
    function OnTriggerChangeShowRoom()
        Vessa.Scenes.Load(Vintora.Tessel.ResourceManager.LoadAsset('Venue.scene', Vessa.SceneAsset))
        venue = Vintora.ShowController.Instance
        venue:UpdateTreasure()
    end
    local function HasPicture(stand)
        return stand.transform:Find('drawObj/draw'):GetComponent(Vessa.Renderer).sharedMaterial.mainTexture
    end
    function Update()
        if venue and HasPicture(venue.showPostions[1]) and HasPicture(venue.showPostions[2]) then
            venue = nil
            bridge:HideLoading()
        end
    end
    function LateUpdate() end
    function FixedUpdate() end)";

// Folder and server live as long as the fixture, so they span both runs of the test: data kept by
// run 1 is there for run 2.
class HostShowroom : public testing::Test {
protected:
    HostShowroom() {
        BuildContent(folder.Path(), {{"Lua/Common/Main.lua", std::string(kScripts)},
                                     {"Lua/Lumo/HotfixMain.lua", "HotfixMain = {Start = function() end}"},
                                     {"Lua/GameMain.lua", ""},
                                     {"Venue.scene", std::string(kVenue)},
                                     {"Stand.prefab", std::string(kStandTemplate)}});
    }

    /// As the host lists it; the server has its picture, of one colour.
    std::string Collectible(int position, Color color) {
        Picture picture = Picture::Filled(1, 1, TextureFormat::RGB24, 0);
        // The single pixel is the whole picture, so a sample anywhere on the stand gives this
        // colour at any scale.
        picture.SetPixel(0, 0, Color32::From(color));
        const std::string path = Format("/{0}.png", position);
        server.Serve(path, std::string(AsText(picture.EncodePng())));
        // Doubled braces come out as single ones. Position 2 gives treasureId "t2", id "sku2" and
        // a showImage that ends in "/2.png".
        return Format(R"({{"position": {0}, "showImage": "{1}", "commodity": {{"typeFile": 1}},
            "treasureSku": {{"treasureId": "t{0}", "operationType": 8}}, "commoditySku": {{"id": "sku{0}"}}}})",
                      position, server.Url(path));
    }

    /// A tap on the right half every second, since the launch takes as long as it takes.
    static std::string Taps() {
        std::string lines;
        for (int second = 1; second < 600; ++second) {
            // Second 1 gives a press and a release, both at time 1; the last pair is at 599. Taps
            // before the venue is up may miss, and a later one then hits.
            lines += Format("{{\"time\": {0}, \"press\": [96, 32]}}\n{{\"time\": {0}, \"release\": true}}\n", second);
        }
        return lines;
    }

    TempFolder folder;
    TestServer server;
};

TEST_F(HostShowroom, TheHostsListIsShownAndTappedAndASecondRunDownloadsNothing) {
    const std::string list = Format(R"({{"styleNo": 7, "others": 0, "data": [{0}, {1}]}})", Collectible(1, Color::red),
                                    Collectible(2, Color::green));
    // The list travels as a string inside the answer, so it is JSON within JSON and Dump escapes
    // its quotes.
    const std::string answers = folder.Write(
        "answers.json",
        Json::Object({{"u2n_get_host_type", Json::Object({{"method", "n2u_set_host_type"}, {"arg", "4"}})},
                      {"u2n_getTreasureList", Json::Object({{"method", "n2u_setTreasureList"}, {"arg", list}})}})
            .Dump());
    // The taps at x 96 of 128 land on the second stand, so these are the values that Collectible
    // gives for position 2.
    const std::string tapRequest =
        Json::Object({{"method", "u2n_replaceTreasureInfo"}, {"arg", R"({"index":2,"id":"sku2","treasureId":"t2"})"}})
            .Dump();

    for (int run = 1; run <= 2; ++run) {
        // Each run has a screenshot of its own, so run 2 cannot pass on the picture left by run 1.
        const std::string screenshot = folder / Format("run{0}.png", run);
        HostProcess host({"--app", folder / "app", "--data", folder / "data", "--headless", "--size", "128x64",
                          "--answers", answers, "--input", folder.Write("taps.jsonl", Taps()), "--screenshot",
                          screenshot});
        ASSERT_TRUE(host.WaitForOutput("u2n_hideLoading") && host.WaitForOutput(tapRequest)) << host.Log();
        // Sent only after both outputs, since it ends the process; the screenshot is read after
        // the exit.
        host.Send(R"({"method": "n2u_loginout_back"})");
        ASSERT_EQ(host.Wait(), 0) << host.Log();

        const Picture picture = Picture::Decode(Files::Read(screenshot));
        // A quarter and three quarters of the width are the middles of the two halves.
        EXPECT_THAT(PixelAt(picture, 0.25f, 0.5f), IsColor(Color::red)) << run;
        EXPECT_THAT(PixelAt(picture, 0.75f, 0.5f), IsColor(Color::green)) << run;
        EXPECT_THAT(server.Paths(), testing::UnorderedElementsAre("/1.png", "/2.png")) << run;
    }
}

}  // namespace
