/*
 * Checks the Lua modules rapidjson and pb by passing text and bytes in as globals and comparing
 * what the chunks return. For protobuf the protoc tool serves as an independent second
 * implementation: it reads what the scripts encode and encodes what they read. Both modules must
 * turn bad input into a Lua error with a telling message.
 */
#include "support/HostProcess.h"
#include "support/TestSupport.h"

namespace {

using JsonModuleTest = EngineTest;

TEST_F(JsonModuleTest, ARoundTripKeepsEmptyArraysNullsAndLargeIntegers) {
    // The values are ones a careless conversion would change: 9007199254740993 is 2^53 + 1, which
    // a double cannot hold, the last number is the smallest 64-bit integer, and 2.0 must not
    // become 2. The keys are in alphabetical order, as in the other encodings expected here.
    const std::string text =
        R"({"a":[],"b":{},"c":[1,null,2.0,"陈\u0000"],"d":9007199254740993,"e":-9223372036854775808})";
    SetGlobal("text", text);
    EXPECT_EQ(Lua("json = require 'rapidjson'; return json.encode(json.decode(text))"), Value(text));
    // A null is a value of its own, since nil would leave a hole in the array.
    EXPECT_EQ(Lua("return json.decode(text).c[2] == json.null"), Value(true));
    // A bare empty table becomes an object, so an empty array has to be asked for. Gaps or mixed
    // keys also give an object, with integer keys written as text.
    EXPECT_EQ(Lua("return json.encode{{}, json.array(), {[1] = 1, [3] = 3}, {1, x = 2}, json.object{7}}"),
              Value(R"([{},[],{"1":1,"3":3},{"1":1,"x":2},{"1":7}])"));
    EXPECT_EQ(Lua("return json.encode({1}, {pretty = true})"), Value("[\n    1\n]"));
}

TEST_F(JsonModuleTest, BadInputIsAnErrorToTheScript) {
    Lua("json = require 'rapidjson'");
    // The table built from {t, t} holds no cycle, but 60 doublings of a megabyte string would
    // write 2^80 bytes, so the size must be checked while writing.
    const std::pair<const char*, const char*> cases[] = {
        {"json.decode('{\"a\":')", "malformed JSON"},
        {"json.decode(('['):rep(100000))", "too deeply"},
        {"local t = {} t.t = t json.encode(t)", "holds itself"},
        {"local t = {} for i = 1, 100000 do t = {t} end json.encode(t)", "too deeply"},
        {"local t = ('x'):rep(1 << 20) for i = 1, 60 do t = {t, t} end json.encode(t)", "too large"},
        {"json.encode{print}", "function"},
        {"json.encode{0/0}", "not finite"},
        {"json.encode{'\\xff'}", "UTF-8"},
        {"json.encode{[true] = 1}", "key"},
    };
    for (const auto& [source, error] : cases) EXPECT_THAT(LuaError(source), HasSubstr(error)) << source;
}

class ProtobufModuleTest : public EngineTest {
protected:
    void SetUp() override {
        // The imported old.proto has to be in the set as well, and pb needs the schema loaded
        // before it can encode or decode.
        SetGlobal("schema", Protoc("--include_imports -o /dev/stdout", ""));
        Lua("pb = require 'pb'; assert(pb.load(schema))");
    }

    /// With the schemas of schemas/: game.proto, which imports old.proto.
    std::string Protoc(const std::string& options, std::string_view input) {
        const std::string command = "protoc -I\"$0\" " + options + " game.proto < \"$1\"";
        // Arguments after the command become $0 and $1 of the shell, so the quoted paths may
        // contain spaces; options is pasted in and split by the shell.
        ChildProcess protoc({"sh", "-c", command, VINTORA_SCHEMAS, folder.Write("input", input)});
        EXPECT_EQ(protoc.Wait(), 0) << protoc.Log();
        return protoc.Output();
    }

    const std::string player = R"(id: -9007199254740993 mask: 18446744073709551615 depth: -3 speed: 1.5 online: true
        mood: GLAD avatar: "\000\377" scores: [1, 300] items { name: "hat" inside { name: "pin" } }
        slots { key: "a" value { name: "x" } } slots { key: "b" value {} } phone: 0 old { id: 1 })";
};

TEST_F(ProtobufModuleTest, ProtocReadsWhatTheScriptsEncode) {
    // The largest unsigned mask is written as -1, the same 64 bits in a Lua integer. The key
    // unknown shows that fields absent from the schema are skipped, even with a value that could
    // not be encoded.
    const Value bytes = Lua(R"(return pb.encode("game.Player", {
        id = -9007199254740993, mask = -1, depth = -3, speed = 1.5, online = true, mood = "GLAD", avatar = "\0\255",
        scores = {1, 300}, items = {{name = "hat", inside = {name = "pin"}}}, slots = {b = {}, a = {name = "x"}},
        phone = 0, old = {id = 1}, unknown = print}))");
    // Both sides go through protoc's decoder, so the texts are compared and not the encoded bytes,
    // in which the order of map entries may differ.
    EXPECT_EQ(Protoc("--decode=game.Player", bytes.AsText()),
              Protoc("--decode=game.Player", Protoc("--encode=game.Player", player)));
}

TEST_F(ProtobufModuleTest, TheScriptsReadWhatProtocEncodes) {
    SetGlobal("bytes", Protoc("--encode=game.Player", player));
    // The avatar is checked and then removed, because its byte 255 is not UTF-8 and json.encode
    // would refuse it.
    Lua("json = require 'rapidjson'; p = pb.decode('.game.Player', bytes); assert(p.avatar == '\\0\\255'); p.avatar = "
        "nil");
    // Besides the fields sent, contact names the member set in the oneof, even though phone is 0,
    // and old.level shows its default of 5.
    EXPECT_EQ(
        Lua("return json.encode(p)").AsText(),
        R"({"contact":"phone","depth":-3,"id":-9007199254740993,"items":[{"inside":{"name":"pin"},"name":"hat"}],)"
        R"("mask":-1,"mood":2,"old":{"id":1,"level":5},"online":true,"phone":0,"scores":[1,300],)"
        R"("slots":{"a":{"name":"x"},"b":{"name":""}},"speed":1.5})");
    // Empty input is a valid message: numbers read as 0 and lists as empty, while unset messages
    // and oneofs are nil.
    EXPECT_EQ(LuaError("local p = pb.decode('game.Player', '') assert(p.id == 0 and #p.items == 0 and not p.old and "
                       "not p.contact)"),
              "");
    // SetUp has loaded this schema already, so loading it again must be accepted.
    EXPECT_EQ(LuaError("pb.load(schema)"), "");
}

TEST_F(ProtobufModuleTest, BadInputIsAnErrorToTheScript) {
    // Mooo is as long as Mood, so the descriptor set still parses and its contents are what is
    // refused. In the first decode case a length of 5 is followed by two bytes. The last nests
    // 2000 messages, each with a two-byte length, enough for the roughly 6000 bytes reached.
    const std::pair<const char*, const char*> cases[] = {
        {"pb.load('junk')", "not a descriptor set"},
        {"pb.load((schema:gsub('Mood', 'Mooo', 1)))", "game.proto"},
        {"pb.encode('game.Nothing', {})", "no message type"},
        {"pb.encode('game.Player', {depth = 1 << 40})", "game.Player.depth"},
        {"pb.encode('game.Player', {depth = 'x'})", "expected an integer"},
        {"pb.encode('game.Player', {items = {1}})", "expected a table"},
        {"pb.encode('game.Player', {slots = {[1] = {}}})", "expected a text"},
        {"pb.encode('game.Player', {mood = 'SAD'})", "no value of game.Mood"},
        {"pb.encode('game.Player', {mail = 'a', phone = 1})", "more than one"},
        {"pb.encode('game.Player', {mail = '\\xff'})", "UTF-8"},
        {"pb.encode('game.Player', {old = {}})", "old.id"},
        {"local t = {} t.inside = t pb.encode('game.Item', t)", "holds itself"},
        {"pb.decode('game.Player', '\\x4a\\x05ab')", "not a game.Player"},
        {"local s = '' for i = 1, 2000 do s = '\\x12' .. string.char(#s & 127 | 128, #s >> 7) .. s end "
         "pb.decode('game.Item', s)",
         "not a game.Item"},
    };
    for (const auto& [source, error] : cases) EXPECT_THAT(LuaError(source), HasSubstr(error)) << source;
}

}  // namespace
