#!/bin/bash
# Draws the program icon, a small bar graph with one bar per processor, at
# 16, 20, 32 and 40 pels with ImageMagick. Run it from this folder after
# changing the drawing; the PNG files it writes are committed.
set -eu

heights=(55 90 35 70)                           # percent of the plot area
colours=("#00c000" "#00c0c0" "#e0c000" "#e04040")

for size in 16 20 32 40; do
    edge=$((size / 10))                  # transparent margin round the panel
    far=$((size - 1 - edge))
    pad=$((size / 20))                   # panel margin inside the border
    left=$((edge + 1 + pad)); right=$((far - 1 - pad))
    top=$((edge + 1 + pad)); bottom=$((far - 1 - pad))
    pitch=$(((right - left + 2) / 4))    # bar width plus a one-pel gap
    args=(-size "${size}x${size}" xc:none +antialias
          -fill "#b0b8c8" -draw "rectangle $edge,$edge $far,$far"
          -fill "#1c2838" -draw "rectangle $((edge + 1)),$((edge + 1)) $((far - 1)),$((far - 1))")
    for i in 0 1 2 3; do
        x0=$((left + i * pitch)); x1=$((x0 + pitch - 2))
        y0=$((bottom + 1 - (bottom - top + 1) * heights[i] / 100))
        args+=(-fill "${colours[i]}" -draw "rectangle $x0,$y0 $x1,$bottom")
    done
    convert "${args[@]}" -depth 8 -define png:color-type=6 "veldrake-$size.png"
done
