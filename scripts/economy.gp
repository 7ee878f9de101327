# The economy plot (docs/economy.png), drawn by scripts/economy.sh from the simulation's CSV:
#   gnuplot -e "data='economy.csv'; cars='cars.csv'; out='economy.png'" scripts/economy.gp
# Top: coins after each level, without and with the double-reward videos, against the price of
# every car (grey) and of the cheapest car not yet owned. Bottom: gems after each level
# against what the driven car's remaining upgrades cost and the price of one upgrade.
set datafile separator ","
set terminal pngcairo size 1200,1050 font "DejaVu Sans,11"
set output out
set multiplot layout 2,1 title "Kestrel economy: a player through the twenty levels"
set grid ytics
set xrange [-0.5:19.5]
set xtics 1
set key below maxrows 2

set title "Coins after each level, against the car prices"
set ylabel "coins (log scale)"
set logscale y
set yrange [500:200000]
set format y "%.0f"
stats cars using 3 every ::1 nooutput name "P"
plot for [i=1:int(P_records)] cars every ::i::i using (-0.5):3:(20):(0) with vectors nohead lc rgb "#d0d0d0" notitle, \
     cars every ::1 using (19.45):3:(sprintf("%s %d", stringcolumn(2), $3)) with labels right offset 0,0.35 font ",8" tc rgb "#808080" notitle, \
     data every ::1 using 2:($1==0 ? $9 : 1/0) with linespoints lw 2 pt 7 lc rgb "#1f77b4" title "coins, no videos", \
     data every ::1 using 2:($1==1 ? $9 : 1/0) with linespoints lw 2 pt 5 lc rgb "#d62728" title "coins, double reward watched", \
     data every ::1 using 2:($1==0 && $20>0 ? $20 : 1/0) with steps dt 2 lw 1.5 lc rgb "#1f77b4" title "cheapest car not owned (no videos)", \
     data every ::1 using 2:($1==1 && $20>0 ? $20 : 1/0) with steps dt 2 lw 1.5 lc rgb "#d62728" title "cheapest car not owned (videos)"

set title "Gems after each level, against the upgrade costs"
unset logscale y
set yrange [0:*]
set ylabel "gems"
set xlabel "level"
plot data every ::1 using 2:($1==0 ? $10 : 1/0) with linespoints lw 2 pt 7 lc rgb "#1f77b4" title "gems, no videos", \
     data every ::1 using 2:($1==1 ? $10 : 1/0) with linespoints lw 2 pt 5 lc rgb "#d62728" title "gems, double reward watched", \
     data every ::1 using 2:($1==0 ? $21 : 1/0) with steps dt 2 lw 1.5 lc rgb "#1f77b4" title "gems to max the driven car (no videos)", \
     data every ::1 using 2:($1==1 ? $21 : 1/0) with steps dt 2 lw 1.5 lc rgb "#d62728" title "gems to max the driven car (videos)", \
     data every ::1::1 using (-0.5):22:(20):(0) with vectors nohead lw 1.5 lc rgb "#2ca02c" title "one upgrade level"
unset multiplot
