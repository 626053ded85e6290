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

Shader() { seeds Shader "$root"/src/engine/shaders/*.shader; }

assets=$root/sample/Assets/AssetsPackage
art=$root/build/release/sample/art/Assets/AssetsPackage
builtin=$root/src/app/builtin
models=/usr/share/assimp/models/glTF2
python=/usr/bin/python3 # Debian's, with the modules of scripts/packages.txt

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
    $python - corpus/AssetGltf "$models"/{BoxTextured-glTF,BoxTextured-glTF-Embedded}/BoxTextured.gltf \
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
    seeds AssetPicture "$art"/UI/Icons/*.png "$art"/../../web/paintings/{Dunes,Daybreak}.png \
        "$models"/BoxTextured-glTF/CesiumLogoFlat.png "$models"/textureTransform/Arrow.png
    # The splash picture is the project's only JPG: small copies of it, plain, progressive and grey.
    $python - "$builtin"/SplashPicture.jpg corpus/AssetPicture <<'EOF'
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
    $python - "$art"/Sounds/kick1.wav corpus/AssetSound <<'EOF'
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
    $python - /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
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

all=(Shader AssetTemplate AssetScene AssetMaterial AssetSprite AssetAnimation AssetController AssetShader AssetGlb AssetGltf
    AssetPicture AssetSound AssetFont)

targets=("$@")
((${#targets[@]} > 0)) || targets=("${all[@]}")
for target in "${targets[@]}"; do "$target"; done
