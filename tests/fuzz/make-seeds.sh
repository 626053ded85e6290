#!/usr/bin/env bash
# Makes each fuzz target's seeds, corpus/<Target>/seed-*, from the engine's own files and what the project's tools
# build. What a fuzzer found and keeps has another name, and stays.
#   tests/fuzz/make-seeds.sh [TARGET...]      every target when none is named
set -euo pipefail
cd "$(dirname "$0")"
root=../..

# seeds TARGET FILE...: the files become the target's seeds, named for themselves.
seeds() {
    local target=$1 file
    shift
    mkdir -p "corpus/$target"
    rm -f "corpus/$target"/seed-*
    for file in "$@"; do cp "$file" "corpus/$target/seed-$(basename "$file")"; done
}

# What a content server holds comes from builds of the sample (with the art that the release build makes for it) and
# of a small source folder.
bin=$root/build/release/bin
python=/usr/bin/python3 # Debian's, with the modules of scripts/packages.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# built NAME: $scratch/NAME, where the content tool has built the sample once.
built() {
    [[ -d $scratch/$1 ]] || "$bin"/vintora-content build "$root"/build/release/sample/source "$scratch/$1" >/dev/null
    echo "$scratch/$1"
}

# small NAME [OPTION...]: builds, into $scratch/NAME, a source folder with a configuration, a script and a model with
# a buffer of its own, under the build options given.
small() {
    local name=$1 source=$scratch/$1-source
    shift
    mkdir -p "$source"/Assets/AssetsPackage/{Config,Lua,M/data}
    printf '[GlobalSetting]\nopenGameUpdate=true\n' >"$source"/Assets/AssetsPackage/Config/gameCfg.txt
    echo 'GameMain = {Start = function() end}' >"$source"/Assets/AssetsPackage/Lua/GameMain.lua
    echo '{"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{}],
        "buffers": [{"uri": "data/m.bin", "byteLength": 4}]}' >"$source"/Assets/AssetsPackage/M/m.gltf
    printf 1234 >"$source"/Assets/AssetsPackage/M/data/m.bin
    "$bin"/vintora-content build "$source" "$scratch/$name" "$@" >/dev/null
    echo "$scratch/$name"
}

served() {
    echo "$1/server/androidv20/AssetBundles"
}

# bundle OUT NAME: the path on the server of the bundle NAME of a build, as `vintora-content list` names it.
bundle() {
    local stored
    stored=$("$bin"/vintora-content list "$1"/app/AssetBundles/Package0.sfp | awk -v name="$2" '$3 == name {print $1}')
    echo "$(served "$1")/$stored"
}

# plain FILE [asset]: a served bundle as it was before it was scrambled; with "asset", the content of its one asset.
plain() {
    local file=$1 key
    shift
    key=$(sed -n 's/^VINTORA_BUNDLE_KEY:STRING=//p' "$root"/build/release/CMakeCache.txt)
    "$python" -c '
import sys
key, part = int(sys.argv[2], 0), sys.argv[3:]
bundle = bytes(byte ^ key for byte in open(sys.argv[1], "rb").read())
table = 20 + int.from_bytes(bundle[12:16], "little")
sys.stdout.buffer.write(bundle[table:] if part else bundle)' "$file" "$key" "$@"
}

# made TARGET NAME: a file for the target's seeds, named NAME, that the caller writes.
made() {
    mkdir -p "$scratch/$1"
    echo "$scratch/$1/$2"
}

# join FILE...: the files as one input of a target that takes several, with the break that Device.h names between them.
join() {
    local file first=1
    for file in "$@"; do
        ((first)) || printf '\n--vintora-fuzz-file--\n'
        cat "$file"
        first=0
    done
}

# The files of a device that has taken two updates, as the content builder and the update writer make them.
device=$scratch/device
made_device=0
device() {
    ((made_device)) && return
    mkdir -p "$device"
    (cd "$root" && source scripts/common.sh && build release fuzz-device >/dev/null)
    "$root"/build/release/tests/fuzz/fuzz-device "$device"
    made_device=1
}
app_package() { echo "$device/app/AssetBundles/Package0.sfp"; }
updates() { echo "$device"/data/files/Package/Update*.sfp; }

# written TARGET NAME: the bytes on the standard input become the target's seed NAME.
written() { cat >"corpus/$1/seed-$2"; }

# scripted TARGET SCRIPT: the seeds that a script writes in the module, each as a log line "seed NAME HEX", when the
# desktop host runs content of that script alone.
scripted() {
    local target=$1 script=$2 work name hex
    work=$(mktemp -d)
    local assets=$work/source/Assets/AssetsPackage
    mkdir -p "$assets/Config" "$assets/Lua/Common" "$assets/Lua/Lumo" "corpus/$target"
    printf '[GameSetting]\n' >"$assets/Config/gameCfg.txt"
    : >"$assets/Lua/Common/Main.lua"
    echo 'HotfixMain = {Start = function() end}' >"$assets/Lua/Lumo/HotfixMain.lua"
    cat >"$assets/Lua/GameMain.lua" <<LUA
local function Seed(name, bytes)
    print("seed " .. name .. " " .. bytes:gsub(".", function(c) return ("%02x"):format(c:byte()) end))
end
GameMain = {Start = function() $script
    Vintora.VessaToNative.Instance:RealQuit()
end}
LUA
    "$bin/vintora-content" build "$work/source" "$work/out" >/dev/null
    "$bin/vintora" --app "$work/out/app" --data "$work/data" --headless --answers "$root/sample/host/answers.json" \
        </dev/null >/dev/null 2>"$work/log"
    rm -f "corpus/$target"/seed-*
    grep '^seed ' "$work/log" | while read -r _ name hex; do
        "$python" -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(sys.stdin.read()))' <<<"$hex" |
            written "$target" "$name"
    done
    rm -rf "$work"
}

Shader() { seeds Shader "$root"/src/engine/shaders/*.shader; }

VersionFile() {
    local sample other
    sample=$(built sample)
    other=$(small versions --app-version 2.10.0 --res-version 3.0.17 --code 12)
    cp "$(served "$sample")"/verInfo.txt "$(made VersionFile sample.txt)"
    cp "$(served "$other")"/verInfo.txt "$(made VersionFile small.txt)"
    seeds VersionFile "$scratch"/VersionFile/*
}

FileMap() {
    local out
    for out in "$(built sample)" "$(small maps)"; do
        plain "$(served "$out")/$(sed -n 's/^fileMap=//p' "$(served "$out")"/verInfo.txt)" asset \
            >"$(made FileMap "$(basename "$out").json")"
    done
    seeds FileMap "$scratch"/FileMap/*
}

AssetManifest() {
    local out
    for out in "$(built sample)" "$(small maps)"; do
        plain "$(bundle "$out" manifestAsset.qab)" asset >"$(made AssetManifest "$(basename "$out").json")"
    done
    seeds AssetManifest "$scratch"/AssetManifest/*
}

Bundle() {
    local sample name
    sample=$(built sample)
    for name in config/gamecfg_txt materials/badge_mat lua/common/main_bytes animation/door_controller \
        characters/robot_prefab scenes/venue_scene ui/icons/gear_png; do
        plain "$(bundle "$sample" "$name.assetbundle")" >"$(made Bundle "${name//\//-}")"
    done
    plain "$(bundle "$(small maps)" m/m_gltf.assetbundle)" >"$(made Bundle m-gltf-with-buffer)"
    seeds Bundle "$scratch"/Bundle/*
}

StringTable() { seeds StringTable "$root"/sample/web/webresource/Localization/*.xml; }

# The boards' configuration, the music programme and the server list come from services outside the project: these
# follow what their readers take, and docs/sound.md and docs/host-protocol.md.
BoardConfig() {
    cat >"$(made BoardConfig main.xml)" <<'END'
<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <Dictionary>
    <String ID="1" Type="1" TextrueUrl="https://cdn.example.com/boards/1.png" VideoUrl="" VerNum="v1" />
    <String ID="2" Type="2" TextrueUrl="" VideoUrl="https://cdn.example.com/boards/2.mp4" VerNum="v3" VideoSize="1080|1920"
            ActivityId="100035" ActivityShowType="2" ActivityTextrueUrl="" ActivityVideoUrl="https://cdn.example.com/a.mp4"
            ActivityVerNum="a1" ActivityVideoSize="720|1280" EverydayChange="0" />
    <String ID="3" Type="1" TextrueUrl="https://cdn.example.com/boards/3.png" VideoUrl="" VerNum="v2" ActivityId=""
            EverydayChange="1" Day0="11" Day1="12" Day2="13" Day3="14" Day4="15" Day5="16" Day6="17" Day7="18"
            Day8="19" Day9="20" />
  </Dictionary>
</Dictionaries>
END
    cat >"$(made BoardConfig everyday.xml)" <<'END'
<Dictionaries><Dictionary>
  <String ID="11" Type="1" TextrueUrl="https://cdn.example.com/days/11.png" VideoUrl="" VerNum="d1" />
  <String ID="12" Type="2" TextrueUrl="" VideoUrl="https://cdn.example.com/days/12.mp4" VerNum="d1" VideoSize="640|360" />
</Dictionary></Dictionaries>
END
    seeds BoardConfig "$scratch"/BoardConfig/*
}

MusicConfig() {
    cat >"$(made MusicConfig programme.xml)" <<'END'
<Dictionaries><Dictionary>
  <String ID="1" ClipName="opening.mp3" StartTime="2023/05/10 10:00:00"/>
  <String ID="2" ClipName="waltz in\u0020three.mp3" StartTime="2023-5-10 10:03:20"/>
  <String ID="3" ClipName="finale.mp3" StartTime="2023/05/10 10:07:05"/>
</Dictionary></Dictionaries>
END
    seeds MusicConfig "$scratch"/MusicConfig/*
}

ServerList() {
    echo '{"errorCode": 1, "securecode": "s3cr3t", "sessionId": "s7", "serverInfoList": [{"serverId": 2,
        "serverAddress": "10.0.0.2", "serverPort": "9000", "recommend": false, "onlineNum": 12, "state": 1,
        "updateTime": 1690000000}, {"serverId": 3, "serverAddress": "10.0.0.3", "serverPort": "9001", "recommend": true}],
        "Securecode": "s3cr3t"}' >"$(made ServerList accepted.json)"
    echo '"{\"errorCode\":1,\"securecode\":\"a\\\"b\",\"serverInfoList\":[{\"recommend\":true,\"serverAddress\":80}]}"' \
        >"$(made ServerList wrapped.json)"
    echo '{"errorCode": 2}' >"$(made ServerList refused.json)"
    seeds ServerList "$scratch"/ServerList/*
}

Package() {
    device
    seeds Package "$(app_package)" $(updates)
}

# An app's first launch, with no boot index yet and with the one that it writes, and the next launch after two updates.
Mount() {
    device
    local scratch=$scratch/${FUNCNAME[0]}
    mkdir -p "$scratch"
    join "$(app_package)" >"$scratch/installed"
    join "$(app_package)" "$device/fresh.bf" >"$scratch/launched"
    join "$(app_package)" "$device/data/files/Package/bootFile.bf" $(updates) >"$scratch/updated"
    seeds Mount "$scratch"/*
}

BootIndex() {
    device
    seeds BootIndex "$device/fresh.bf" "$device/data/files/Package/bootFile.bf"
}

# Zips that store the package as an app does, beside other entries, and one that compresses it.
AppZip() {
    device
    local scratch=$scratch/${FUNCNAME[0]}
    mkdir -p "$scratch"
    "$python" - "$(app_package)" "$scratch" <<'PYTHON'
import sys, zipfile
package, out = sys.argv[1:]
entry = "assets/AssetBundles/Package0.sfp"
def write(name, compression, before=(), after=()):
    with zipfile.ZipFile(f"{out}/{name}", "w") as archive:
        for other in before:
            archive.writestr(other, other, zipfile.ZIP_DEFLATED)
        archive.write(package, entry, compression)
        for other in after:
            archive.writestr(other, other, zipfile.ZIP_STORED)
write("stored.apk", zipfile.ZIP_STORED)
write("beside.apk", zipfile.ZIP_STORED, ["AndroidManifest.xml", "classes.dex"], ["lib/arm64-v8a/libmain.so"])
write("compressed.apk", zipfile.ZIP_DEFLATED)
PYTHON
    seeds AppZip "$scratch"/*
}

Ini() {
    device
    seeds Ini "$root"/sample/Assets/AssetsPackage/Config/*.txt "$device/server/androidtest/AssetBundles/verInfo.txt"
}

# The sample's table, and the one that the tuning tests match devices against.
Tuning() {
    local scratch=$scratch/${FUNCNAME[0]}
    mkdir -p "$scratch"
    sed -n '/^constexpr char kTable\[\] = R"(/,/^)";/p' "$root"/tests/bridge/device/DeviceTest.cpp | sed '1d;$d' \
        >"$scratch/DeviceTest.txt"
    seeds Tuning "$root"/sample/Assets/AssetsPackage/Config/TolvexConfig.txt "$scratch/DeviceTest.txt"
}

# The sample's answers to each request, as the host's lines; its touches, which are no messages; and each message that
# the host protocol's guide lists, with a text, and the venue and the owner of its examples.
HostLines() {
    seeds HostLines "$root"/sample/host/walk.jsonl
    "$python" - "$root"/sample/host/answers.json "$root"/docs/host-protocol.md corpus/HostLines <<'PY'
import json, re, sys
answers, guide, corpus = sys.argv[1:]
for request, messages in json.load(open(answers)).items():
    with open(f"{corpus}/seed-{request}.jsonl", "w") as lines:
        for message in messages if isinstance(messages, list) else [messages]:
            print(json.dumps(message, ensure_ascii=False), file=lines)
messages = open(guide).read().split("\n## Messages to the module")[1].split("\n## ")[0]
venue, owner = (json.loads(example) for example in re.findall(r"```json\n(.*?)```", messages, re.S))
with open(f"{corpus}/seed-guide.jsonl", "w") as lines:
    for method in re.findall(r"`(n2u_\w+)`", messages.split("###")[0]):
        print(json.dumps({"object": "GameObject", "method": method, "arg": "1"}), file=lines)
    print(json.dumps({"method": "n2u_setTreasureList", "arg": venue}, ensure_ascii=False), file=lines)
    print(json.dumps({"method": "n2u_chang_user_info", "arg": owner}, ensure_ascii=False), file=lines)
PY
}

# Frames as the scripts' connection reads them: the body's length with `WriteInt`, then the body, which the target's
# script reads by its first byte.
TcpFrames() {
    scripted TcpFrames '
    local function Frame(write)
        local body, frame = Vintora.ByteBuffer(), Vintora.ByteBuffer()
        write(body)
        frame:WriteInt(#body:ToBytes())
        return frame:ToBytes() .. body:ToBytes()
    end
    local numbers = Frame(function(b) b:WriteByte(0) b:WriteShort(7) b:WriteInt(-2) b:WriteLong(1 << 40) end)
    local reals = Frame(function(b) b:WriteByte(1) b:WriteFloat(1.5) b:WriteDouble(-2) end)
    local fixed = Frame(function(b) b:WriteByte(2) b:WriteInt(5) b:WriteString("hello") b:WriteBytes("\1\2") end)
    local text = Frame(function(b) b:WriteByte(3) b:WriteString("陈 text") end)
    local empty = Frame(function() end)
    local negative = Vintora.ByteBuffer()
    negative:WriteInt(-1)
    Seed("numbers", numbers)
    Seed("reals", reals)
    Seed("fixed", fixed)
    Seed("text", text)
    Seed("stream", numbers .. empty .. reals .. fixed .. text)
    Seed("unfinished", numbers .. text:sub(1, -3))
    Seed("negative", numbers .. negative:ToBytes() .. text)
    Seed("too-large", Frame(function(b) b:WriteByte(3) b:WriteString(("x"):rep(5000)) end))'
}

# Frames as a WebSocket server sends them, unmasked; a binary message has its type in four bytes first. One fragment
# is longer than the client's buffer, which then hands it over in pieces.
WebSocketMessages() {
    scripted WebSocketMessages '
    local function Frame(opcode, payload, final)
        local first = (final == false and 0 or 0x80) | opcode
        if #payload < 126 then return string.pack(">BB", first, #payload) .. payload end
        if #payload < 65536 then return string.pack(">BBI2", first, 126, #payload) .. payload end
        return string.pack(">BBI8", first, 127, #payload) .. payload
    end
    local text, binary, continuation, close, ping = 1, 2, 0, 8, 9
    local message = Vintora.ByteBuffer()
    message:WriteInt(7)
    message:WriteString("body")
    Seed("text", Frame(text, "hello"))
    Seed("binary", Frame(binary, message:ToBytes()))
    Seed("long", Frame(binary, ("z"):rep(300)))
    Seed("fragments", Frame(text, "ab", false) .. Frame(ping, "p") .. Frame(continuation, ("cd"):rep(100), false)
        .. Frame(continuation, "ef"))
    Seed("binary-fragments", Frame(binary, "\7\0", false) .. Frame(continuation, "\0\0data"))
    Seed("close", Frame(text, "x") .. Frame(close, string.pack(">I2", 4001) .. "bye"))
    Seed("close-without-code", Frame(close, ""))
    Seed("pieces", Frame(text, ("ab"):rep(35000), false) .. Frame(continuation, "end"))'
}

# What a real relay sends a client: a roster, a talk with frames lost and late, a leave, a refusal; and what its clients
# sent it meanwhile.
voice=$scratch/voice
voice() {
    [[ -d $voice ]] && return
    mkdir -p "$voice"
    (cd "$root" && source scripts/common.sh && build release fuzz-voice >/dev/null)
    "$root"/build/release/tests/fuzz/fuzz-voice "$voice"
}
VoiceDatagrams() {
    voice
    seeds VoiceDatagrams "$voice"/VoiceDatagrams/*
}
VoiceRelay() {
    voice
    seeds VoiceRelay "$voice"/VoiceRelay/*
}

# Short clips, as the tests serve boards.
Video() {
    local scratch=$scratch/${FUNCNAME[0]}
    mkdir -p "$scratch"
    (cd "$root" && source scripts/common.sh && build release fuzz-video >/dev/null)
    "$root"/build/release/tests/fuzz/fuzz-video "$scratch"
    seeds Video "$scratch"/*
}

# The tests' schemas, as a script loads them, and messages of each type that protoc encodes.
ProtobufMessages() {
    local schemas=$root/tests/engine/script/schemas set
    set=$(mktemp)
    protoc -I"$schemas" --include_imports -o "$set" game.proto
    mkdir -p corpus/ProtobufMessages
    rm -f corpus/ProtobufMessages/seed-*
    while IFS='|' read -r name type text; do
        {
            "$python" -c 'import os, struct, sys
sys.stdout.buffer.write(struct.pack("<I", os.path.getsize(sys.argv[1])))' "$set"
            cat "$set"
            echo "$type"
            protoc -I"$schemas" --encode="$type" game.proto <<<"$text"
        } | written ProtobufMessages "$name"
    done <<'MESSAGES'
player|game.Player|id: -9007199254740993 mask: 18446744073709551615 depth: -3 speed: 1.5 online: true mood: GLAD avatar: "\000\377" scores: [1, 300] items { name: "hat" inside { name: "pin" } } slots { key: "a" value { name: "x" } } slots { key: "b" value {} } phone: 0 old { id: 1 }
mail|game.Player|mail: "a@b" old { id: 2 level: 7 note: "n" }
empty|game.Player|
item|game.Item|name: "hat" inside { name: "pin" inside { name: "tip" } }
old|Old|id: 3 note: "kept"
MESSAGES
    rm -f "$set"
}

assets=$root/sample/Assets/AssetsPackage
art=$root/build/release/sample/art/Assets/AssetsPackage
builtin=$root/src/app/builtin
models=/usr/share/assimp/models/glTF2

# need_art WHAT: the sample's generated art, which the release build makes.
need_art() {
    [[ -d $art ]] || { echo "make-seeds.sh: $1 come from the sample's art: build it first (./test.sh)" >&2 && exit 1; }
}

AssetTemplate() {
    local prefabs
    mapfile -t prefabs < <(find "$assets" "$builtin" -name '*.prefab' | sort)
    seeds AssetTemplate "${prefabs[@]}"
}
AssetScene() { seeds AssetScene "$assets"/Scenes/*.scene "$builtin"/*.scene; }
AssetMaterial() { seeds AssetMaterial "$assets"/Materials/*.mat; }
AssetAnimation() { seeds AssetAnimation "$assets"/Animation/*.anim; }
AssetController() { seeds AssetController "$assets"/Animation/*.controller; }
AssetShader() { seeds AssetShader "$root"/src/engine/shaders/*.shader; }

# The form that docs/rendering.md gives, and each stored member in its other spellings.
AssetSprite() {
    seeds AssetSprite
    grep -o '{"texture": "@[^`]*}' "$root"/docs/rendering.md >corpus/AssetSprite/seed-documented.sprite
    echo '{"texture": "@builtin/UiShapes", "rect": {"x": 4, "y": 4, "width": 56, "height": 56},
           "pivot": {"x": 0, "y": 1}, "pixelsPerUnit": 64, "border": {"x": 8, "y": 8, "z": 8, "w": 8}}' \
        >corpus/AssetSprite/seed-members.sprite
    echo '{"texture": "@UI/Icons/Gear.png", "pivot": [0.5, 0.5], "pixelsPerUnit": 100}' \
        >corpus/AssetSprite/seed-whole.sprite
}

AssetGlb() {
    need_art "the models"
    seeds AssetGlb "$art"/Models/{Hoarding,Frame,Bench,Lamp,Balloon}.glb \
        "$models"/{BoxTextured-glTF-Binary/BoxTextured,BoxBadNormals-glTF-Binary/BoxBadNormals}.glb
}

# Each file as FuzzAssetGltf reads it: the text, a zero byte, then its companions, each after its 32-bit size.
AssetGltf() {
    seeds AssetGltf
    "$python" - corpus/AssetGltf "$models"/{BoxTextured-glTF,BoxTextured-glTF-Embedded}/BoxTextured.gltf \
        "$models"/{IncorrectVertexArrays/Cube,IndexOutOfRange/IndexOutOfRange,simple_skin/simple_skin}.gltf \
        "$models"/glTF-Sample-Models/AnimatedMorphCube-glTF/AnimatedMorphCube.gltf \
        "$models"/glTF-Asset-Generator/Mesh_PrimitiveMode/Mesh_PrimitiveMode_0{0,4,8}.gltf <<'EOF'
import json, os, struct, sys, urllib.parse
for path in sys.argv[2:]:
    text = open(path, 'rb').read()
    names = []
    for entry in [e for key in ('buffers', 'images') for e in json.loads(text).get(key, [])]:
        name = urllib.parse.unquote(entry.get('uri', ''))
        if name and ':' not in name and not name.startswith('/') and name not in names:
            names.append(name)
    seed = text + b'\0'
    for name in names:
        beside = os.path.join(os.path.dirname(path), name)
        content = open(beside, 'rb').read() if os.path.exists(beside) else b''
        seed += struct.pack('<I', len(content)) + content
    folder = os.path.basename(os.path.dirname(path))
    open(os.path.join(sys.argv[1], 'seed-%s-%s' % (folder, os.path.basename(path))), 'wb').write(seed)
EOF
}

AssetPicture() {
    need_art "the pictures"
    # With every layout of PictureTest's pictures, which tests/engine/gpu/pictures/make-pictures.py writes.
    seeds AssetPicture "$art"/UI/Icons/*.png "$art"/../../web/paintings/{Dunes,Daybreak}.png \
        "$models"/BoxTextured-glTF/CesiumLogoFlat.png "$models"/textureTransform/Arrow.png \
        "$root"/tests/engine/gpu/pictures/*.{png,jpg}
    # And the splash picture, the app's own JPG: small copies of it, plain, progressive and grey.
    "$python" - "$builtin"/SplashPicture.jpg corpus/AssetPicture <<'EOF'
import sys
from PIL import Image
small = Image.open(sys.argv[1]).resize((48, 27))
small.save(sys.argv[2] + '/seed-Splash.jpg', quality=75)
small.save(sys.argv[2] + '/seed-Splash-progressive.jpg', quality=50, progressive=True, subsampling=0)
small.convert('L').save(sys.argv[2] + '/seed-Splash-grey.jpg', quality=90)
EOF
}

# The sample's shortest sounds, and one of them again as ogg and mp3, written by the library that reads them.
AssetSound() {
    need_art "the sounds"
    seeds AssetSound "$art"/Sounds/{kick1,Boing}.wav
    "$python" - "$art"/Sounds/kick1.wav corpus/AssetSound <<'EOF'
import ctypes, ctypes.util, sys
sndfile = ctypes.CDLL(ctypes.util.find_library('sndfile'))
class Info(ctypes.Structure):
    _fields_ = [('frames', ctypes.c_int64), ('samplerate', ctypes.c_int), ('channels', ctypes.c_int),
                ('format', ctypes.c_int), ('sections', ctypes.c_int), ('seekable', ctypes.c_int)]
sndfile.sf_open.restype = ctypes.c_void_p
sndfile.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(Info)]
for call in (sndfile.sf_readf_float, sndfile.sf_writef_float):
    call.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
    call.restype = ctypes.c_int64
sndfile.sf_close.argtypes = [ctypes.c_void_p]
READ, WRITE = 0x10, 0x20
info = Info()
source = sndfile.sf_open(sys.argv[1].encode(), READ, ctypes.byref(info))
samples = (ctypes.c_float * (info.frames * info.channels))()
frames = sndfile.sf_readf_float(source, samples, info.frames)
sndfile.sf_close(source)
for name, kind in (('kick1.ogg', 0x200060), ('kick1.mp3', 0x230082), ('kick1-adpcm.wav', 0x010012)):
    target_info = Info(samplerate=info.samplerate, channels=info.channels, format=kind)
    target = sndfile.sf_open(('%s/seed-%s' % (sys.argv[2], name)).encode(), WRITE, ctypes.byref(target_info))
    if not target:
        sys.exit('cannot write ' + name)
    sndfile.sf_writef_float(target, samples, frames)
    sndfile.sf_close(target)
EOF
}

# The built-in font's first face and a hinted TrueType font cut down to a few characters, the same outlines as
# PostScript ones (".otf"), and a collection of two faces, cut and written by Debian's python3-fonttools.
AssetFont() {
    seeds AssetFont
    "$python" - /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
        corpus/AssetFont <<'EOF'
import sys
from fontTools import subset, ttLib
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.ttLib.ttCollection import TTCollection
text = 'Ag \u00a0\u4e2d\u3042'
def cut(path):
    font = ttLib.TTFont(path, fontNumber=0)
    options = subset.Options(hinting=True, name_IDs=[1, 2], layout_features=[])
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    return font
faces = [cut(sys.argv[1]), cut(sys.argv[2])]
faces[0].save(sys.argv[3] + '/seed-wqy-microhei.ttf')
faces[1].save(sys.argv[3] + '/seed-DejaVuSans.ttf')
source = faces[1]
glyphs = source.getGlyphOrder()
charStrings = {}
for name in glyphs:
    pen = T2CharStringPen(source['hmtx'][name][0], source.getGlyphSet())
    source.getGlyphSet()[name].draw(pen)
    charStrings[name] = pen.getCharString()
builder = FontBuilder(source['head'].unitsPerEm, isTTF=False)
builder.setupGlyphOrder(glyphs)
builder.setupCharacterMap(source.getBestCmap())
builder.setupCFF('DejaVuSansCut', {'FullName': 'DejaVu Sans Cut'}, charStrings, {})
builder.setupHorizontalMetrics({name: source['hmtx'][name] for name in glyphs})
builder.setupHorizontalHeader(ascent=source['hhea'].ascent, descent=source['hhea'].descent)
builder.setupNameTable({'familyName': 'DejaVu Sans Cut', 'styleName': 'Regular'})
builder.setupOS2()
builder.setupPost()
builder.save(sys.argv[3] + '/seed-DejaVuSans.otf')
collection = TTCollection()
collection.fonts = faces
collection.save(sys.argv[3] + '/seed-both.ttc')
EOF
}

all=(Shader VersionFile FileMap AssetManifest Bundle StringTable BoardConfig MusicConfig ServerList Package Mount
    BootIndex AppZip Ini Tuning HostLines TcpFrames WebSocketMessages ProtobufMessages VoiceDatagrams VoiceRelay Video
    AssetTemplate AssetScene AssetMaterial AssetSprite AssetAnimation AssetController AssetShader AssetGlb AssetGltf
    AssetPicture AssetSound AssetFont)

targets=("$@")
((${#targets[@]} > 0)) || targets=("${all[@]}")
for target in "${targets[@]}"; do
    if [[ " ${all[*]} " != *" $target "* ]]; then
        echo "There is no fuzz target $target; the targets are: ${all[*]}" >&2
        exit 2
    fi
done
for target in "${targets[@]}"; do "$target"; done
