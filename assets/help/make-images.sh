#!/bin/sh
# Draws the small pictures of the help pages (ImageMagick). The results are committed; run this
# again only to change them.
set -e
cd "$(dirname "$0")/images"
# A pine on a hill against an evening sky, the mark at the top of the start page.
convert -size 64x64 xc:none \
    -fill '#f3e3c3' -draw 'roundrectangle 1,1 62,62 10,10' \
    -fill '#e8b45c' -draw 'circle 46,18 46,25' \
    -fill '#6b8e3d' -draw 'ellipse 32,70 44,22 180,360' \
    -fill '#2f5a1e' -draw 'polygon 24,8 10,30 17,30 7,44 18,44 9,56 39,56 30,44 41,44 31,30 38,30' \
    -fill '#5a2d0c' -draw 'rectangle 22,56 26,61' \
    -stroke '#5a2d0c' -strokewidth 2 -fill none -draw 'roundrectangle 1,1 62,62 10,10' \
    -define png:exclude-chunks=date,time -strip brackwen-help.png
