#!/bin/bash
# Draws the program icon, a small bar graph with one bar per processor: PNG
# files at every size the program and the desktop's hicolor theme use, and
# veldrake.svg, the same drawing at 256 pels as a scalable image. Each size
# is laid out on whole pels from the one description below, so small sizes
# stay crisp. Run it from this folder after changing the drawing; the files
# it writes are committed.
set -eu

heights=(55 90 35 70)                           # percent of the plot area
colours=("#00c000" "#00c0c0" "#e0c000" "#e04040")
border="#b0b8c8"; panel="#1c2838"
sizes=(16 20 22 24 32 40 48 64 128 256)         # 20 and 40: the program's own
svg_size=256

# rectangles <size>: prints "colour x0 y0 x1 y1" (corners included) for the
# border, the panel and each bar, back to front.
rectangles() {
    local size=$1
    local edge=$((size / 10))                   # transparent margin round the panel
    local far=$((size - 1 - edge))
    local line=$((size / 32 > 1 ? size / 32 : 1))   # border width and gap between bars
    local pad=$((size / 20))                    # panel margin inside the border
    local left=$((edge + line + pad)) right=$((far - line - pad))
    local top=$((edge + line + pad)) bottom=$((far - line - pad))
    local pitch=$(((right - left + 1 + line) / 4))  # bar width plus the gap
    echo "$border $edge $edge $far $far"
    echo "$panel $((edge + line)) $((edge + line)) $((far - line)) $((far - line))"
    local i x0
    for i in 0 1 2 3; do
        x0=$((left + i * pitch))
        echo "${colours[i]} $x0 $((bottom + 1 - (bottom - top + 1) * heights[i] / 100)) $((x0 + pitch - 1 - line)) $bottom"
    done
}

for size in "${sizes[@]}"; do
    args=(-size "${size}x${size}" xc:none +antialias)
    while read -r colour x0 y0 x1 y1; do
        args+=(-fill "$colour" -draw "rectangle $x0,$y0 $x1,$y1")
    done < <(rectangles "$size")
    convert "${args[@]}" -depth 8 -define png:color-type=6 -define png:exclude-chunks=date,time "veldrake-$size.png"
done

{
    echo "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"$svg_size\" height=\"$svg_size\"" \
         "viewBox=\"0 0 $svg_size $svg_size\" shape-rendering=\"crispEdges\">"
    while read -r colour x0 y0 x1 y1; do
        echo "  <rect x=\"$x0\" y=\"$y0\" width=\"$((x1 - x0 + 1))\" height=\"$((y1 - y0 + 1))\" fill=\"$colour\"/>"
    done < <(rectangles "$svg_size")
    echo "</svg>"
} > veldrake.svg
