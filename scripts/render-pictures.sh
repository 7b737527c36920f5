#!/bin/sh
# Renders the editable SVG sources of the test pictures, and of the program's
# icon, to the PNG files that the build packs into the program. The build
# itself uses only the committed PNGs; run this script after editing a source
# picture or the icon and commit both files.
#
# Needs: rsvg-convert (Debian package librsvg2-bin) and the DejaVu fonts
# (Debian package fonts-dejavu-core).
#
# Each picture keeps the pixel size written in its SVG (width/height in px);
# the program takes the picture size in twips as pixels x 15 (96 DPI).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
src="$here/content/shipped/src"
out="$here/content/shipped"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "render-pictures.sh: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
    exit 1
fi

for svg in "$src"/Test_GraW_*.svg "$src"/Test_GraO_*.svg; do
    [ -e "$svg" ] || continue
    name=$(basename "$svg" .svg)
    # White background, no transparency, 96 DPI so that 1 SVG px = 1 PNG pixel.
    rsvg-convert --format=png --dpi-x=96 --dpi-y=96 --background-color=white \
        --output="$out/$name.png" "$svg"
    echo "rendered $name.png"
done

# The window's icon, at the sizes a desktop is given for a scalable icon: the program shows these rather
# than drawing the SVG at start-up, which would load the SVG renderer (and Windows builds have none).
for size in 16 32 64 128; do
    rsvg-convert --format=png --width=$size --height=$size \
        --output="$here/packaging/icons/izpit-$size.png" "$here/packaging/bg.uchilishte.izpit.svg"
    echo "rendered icons/izpit-$size.png"
done
