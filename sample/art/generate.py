#!/usr/bin/env python3
"""Makes the sample's models, pictures and sounds.

usage: generate.py OUT      writes below OUT/Assets/AssetsPackage and OUT/web
"""
import sys
from pathlib import Path

import buildings
import figures
import nature
import pictures
import sounds


def files():
    assets = "Assets/AssetsPackage"
    for name, make in {**buildings.MODELS, **figures.MODELS, **nature.MODELS}.items():
        yield f"{assets}/Models/{name}.glb", make().glb()
    for name, make in sounds.SOUNDS.items():
        yield f"{assets}/Sounds/{name}.wav", make()
    yield f"{assets}/UI/Icons/Camera.png", pictures.icon(pictures.camera)
    yield f"{assets}/UI/Icons/Gear.png", pictures.icon(pictures.gear)
    yield f"{assets}/UI/Icons/Target.png", pictures.icon(pictures.target, 128, 128)
    yield f"{assets}/UI/Icons/Speech.png", pictures.icon(pictures.speech, 256, 96)
    yield f"{assets}/UI/Emoji/Output/emoji.png", pictures.png(128, 128, pictures.emoji)
    for name, painting in pictures.PAINTINGS.items():
        yield f"web/paintings/{name}.png", pictures.png(256, 256, painting)
    yield "web/boards/Festival.png", pictures.png(384, 216, pictures.POSTER)
    yield "web/boards/Aurora.gif", pictures.aurora()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for name, content in files():
        path = Path(sys.argv[1], name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


if __name__ == "__main__":
    main()
