-- Tackle. WEIGHT_MAX in grams: a fish heavier than 1.5 times an item's WEIGHT_MAX breaks it at the strike.
-- Items are sold for silver, the orange rods (ids from 17) and a few premium items for gold. From level 10
-- on a rod or reel costs at most about 15 casts of what a casual player earns per cast on the tackle before
-- it (measured by scripts/balance from prepared profiles), so that each new one is within reach when it
-- unlocks. Income stays at 35 to 55 silver a cast from level 10 to 19, so the rods and reels from level 4 to
-- 20 climb in small steps below 800 silver; the starting purse covers the ones of the first waters.

INSERT INTO ROD (ID_ROD, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, SPINNING, WEIGHT_MAX) VALUES
(1, 'shop_rod_1.png', 0, 80, 1, 0, 2500),  -- Hazel rod
(2, 'shop_rod_2.png', 0, 150, 2, 0, 3500),  -- Fibreglass float rod
(3, 'shop_rod_3.png', 0, 230, 4, 0, 5000),  -- Light match rod
(4, 'shop_rod_4.png', 0, 250, 5, 0, 7000),  -- River feeder rod
(5, 'shop_rod_5.png', 0, 320, 8, 0, 9000),  -- Carbon bolognese rod
(6, 'shop_rod_6.png', 0, 325, 10, 1, 11000),  -- Medium spinning rod
(7, 'shop_rod_7.png', 0, 525, 12, 0, 13000),  -- Winter rod
(8, 'shop_rod_8.png', 0, 740, 15, 0, 15000),  -- Coastal rod
(9, 'shop_rod_9.png', 0, 780, 20, 0, 18000),  -- Heavy feeder rod
(10, 'shop_rod_10.png', 0, 1550, 24, 1, 22000),  -- Fly rod
(11, 'shop_rod_11.png', 0, 2400, 27, 0, 28000),  -- Carp rod
(12, 'shop_rod_12.png', 0, 3200, 30, 0, 45000),  -- Catfish rod
(13, 'shop_rod_13.png', 0, 4500, 32, 0, 85000),  -- Sturgeon rod
(14, 'shop_rod_14.png', 0, 7000, 36, 0, 95000),  -- Boat rod
(15, 'shop_rod_15.png', 0, 14000, 42, 0, 110000),  -- Deep-sea rod
(16, 'shop_rod_16.png', 0, 27000, 46, 1, 140000),  -- Expedition rod
(17, 'shop_rod_17.png', 380, 0, 3, 0, 6000),  -- Orange Spark
(18, 'shop_rod_18.png', 420, 0, 7, 1, 10000),  -- Orange Flash
(19, 'shop_rod_19.png', 480, 0, 11, 0, 16000),  -- Orange Comet
(20, 'shop_rod_20.png', 680, 0, 18, 0, 22000),  -- Orange Tide
(21, 'shop_rod_21.png', 1100, 0, 25, 1, 35000),  -- Orange Torrent
(22, 'shop_rod_22.png', 1780, 0, 31, 0, 90000),  -- Orange Titan
(23, 'shop_rod_23.png', 4000, 0, 40, 0, 120000),  -- Orange Leviathan
(24, 'shop_rod_24.png', 6600, 0, 45, 1, 160000);  -- Orange Legend

INSERT INTO REEL (ID_REEL, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, WEIGHT_MAX) VALUES
(1, 'shop_reel_1.png', 0, 80, 1, 2500),  -- Wooden centrepin
(2, 'shop_reel_2.png', 0, 140, 3, 4000),  -- Open-face reel 1000
(3, 'shop_reel_3.png', 0, 250, 5, 7000),  -- Open-face reel 2000
(4, 'shop_reel_4.png', 0, 320, 8, 9500),  -- Match reel
(5, 'shop_reel_5.png', 0, 350, 11, 13000),  -- Feeder reel 3000
(6, 'shop_reel_6.png', 0, 700, 15, 16000),  -- Baitrunner 4000
(7, 'shop_reel_7.png', 0, 760, 20, 20000),  -- Surf reel 5000
(8, 'shop_reel_8.png', 0, 1550, 25, 28000),  -- Big pit reel
(9, 'shop_reel_9.png', 0, 2400, 28, 35000),  -- Fly reel large arbor
(10, 'shop_reel_10.png', 0, 3200, 30, 45000),  -- Catfish multiplier
(11, 'shop_reel_11.png', 0, 4500, 32, 85000),  -- Sturgeon winch
(12, 'shop_reel_12.png', 0, 7000, 38, 100000),  -- Offshore lever drag
(13, 'shop_reel_13.png', 0, 14000, 42, 110000),  -- Big game 50W
(14, 'shop_reel_14.png', 0, 27000, 46, 140000),  -- Expedition winch
(15, 'shop_reel_15.png', 440, 0, 9, 18000),  -- Orange Whirl
(16, 'shop_reel_16.png', 2200, 0, 33, 120000);  -- Orange Thunder

INSERT INTO LINE (ID_LINE, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, WEIGHT_MAX, WEIGHT_MIN) VALUES
(1, 'shop_line_1.png', 0, 60, 1, 2200, 0),  -- Mono line 0.16 mm
(2, 'shop_line_2.png', 0, 160, 3, 3500, 0),  -- Mono line 0.20 mm
(3, 'shop_line_3.png', 0, 200, 5, 5500, 100),  -- Mono line 0.25 mm
(4, 'shop_line_4.png', 0, 270, 8, 8500, 200),  -- Mono line 0.30 mm
(5, 'shop_line_5.png', 0, 340, 11, 11000, 300),  -- Fluorocarbon 0.35 mm
(6, 'shop_line_6.png', 0, 560, 15, 15000, 500),  -- Mono line 0.40 mm
(7, 'shop_line_7.png', 0, 940, 20, 19000, 500),  -- Braid PE 1.5
(8, 'shop_line_8.png', 0, 1600, 25, 25000, 1000),  -- Braid PE 2.5
(9, 'shop_line_9.png', 0, 2200, 28, 32000, 1500),  -- Braid PE 3
(10, 'shop_line_10.png', 0, 2700, 30, 45000, 2000),  -- Braid PE 4
(11, 'shop_line_11.png', 0, 3300, 32, 85000, 3000),  -- Catfish braid 0.60 mm
(12, 'shop_line_12.png', 0, 6200, 38, 100000, 5000),  -- Offshore braid PE 8
(13, 'shop_line_13.png', 0, 9400, 42, 110000, 5000),  -- Big game mono 1.2 mm
(14, 'shop_line_14.png', 0, 14000, 46, 140000, 8000);  -- Expedition braid PE 10

-- Hooks come in packs of QUANTITY; WEIGHT_MIN keeps fish lighter than it off a big hook.
INSERT INTO HOOK (ID_HOOK, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, WEIGHT_MAX, WEIGHT_MIN, QUANTITY) VALUES
(1, 'shop_hook_1.png', 0, 50, 1, 2200, 0, 5),  -- Hook No. 14
(2, 'shop_hook_2.png', 0, 110, 3, 3500, 0, 10),  -- Hook No. 12
(3, 'shop_hook_3.png', 0, 130, 5, 6000, 50, 10),  -- Hook No. 10
(4, 'shop_hook_4.png', 0, 180, 8, 9000, 100, 10),  -- Hook No. 8
(5, 'shop_hook_5.png', 0, 250, 11, 13000, 200, 10),  -- Hook No. 6
(6, 'shop_hook_6.png', 0, 370, 15, 16000, 300, 10),  -- Hook No. 4
(7, 'shop_hook_7.png', 0, 630, 20, 20000, 500, 10),  -- Hook No. 2
(8, 'shop_hook_8.png', 0, 1100, 25, 28000, 800, 10),  -- Hook No. 1
(9, 'shop_hook_9.png', 0, 1400, 28, 35000, 1000, 10),  -- Hook 1/0
(10, 'shop_hook_10.png', 0, 1800, 30, 45000, 1500, 10),  -- Hook 2/0
(11, 'shop_hook_11.png', 0, 1100, 32, 85000, 2000, 5),  -- Hook 4/0
(12, 'shop_hook_12.png', 0, 2100, 38, 100000, 3000, 5),  -- Hook 6/0
(13, 'shop_hook_13.png', 0, 3100, 42, 110000, 4000, 5),  -- Hook 8/0
(14, 'shop_hook_14.png', 0, 4700, 46, 140000, 5000, 5);  -- Hook 10/0

-- Floats 1..6, each with its own art folder bobber/<id>/. A fish outside WEIGHT_MIN..WEIGHT_MAX bites later.
INSERT INTO FLOAT (ID_FLOAT, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, WEIGHT_MAX, WEIGHT_MIN) VALUES
(1, 'shop_float_1.png', 0, 40, 1, 2500, 0),  -- Goose quill float
(2, 'shop_float_2.png', 0, 220, 4, 6000, 100),  -- Balsa float
(3, 'shop_float_3.png', 0, 410, 10, 15000, 300),  -- Waggler
(4, 'shop_float_4.png', 0, 1200, 20, 35000, 800),  -- Sliding float
(5, 'shop_float_5.png', 0, 3300, 30, 90000, 2000),  -- Sea float
(6, 'shop_float_6.png', 0, 9500, 40, 200000, 4000);  -- Monster float

-- Boats: boat 1 is the jetty the player starts on (the tackle box stands on it). A fish above WEIGHT_MAX
-- is landed lighter; above 1.5 times WEIGHT_MAX it cannot be taken aboard at all.
INSERT INTO BOAT (ID_BOAT, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, WEIGHT_MAX, IMG_BIG_FILE) VALUES
(1, 'shop_boat_1.png', 0, 0, 1, 10000, 'boat_1.png'),  -- Wooden jetty
(2, 'shop_boat_2.png', 0, 1600, 6, 20000, 'boat_2.png'),  -- Inflatable dinghy
(3, 'shop_boat_3.png', 0, 3100, 12, 35000, 'boat_3.png'),  -- Rowing boat
(4, 'shop_boat_4.png', 0, 8700, 22, 60000, 'boat_4.png'),  -- Aluminium skiff
(5, 'shop_boat_5.png', 0, 20000, 30, 130000, 'boat_5.png'),  -- Motor boat
(6, 'shop_boat_6.png', 0, 46000, 38, 220000, 'boat_6.png');  -- Cabin cruiser

-- Echo sounders: TYPE 1 announces small, many and big fish; TYPE 2 also finds treasure. CONSUMPTION is the
-- charge (of 1000) used per second of sweeping; the phases count sweeps of 4 seconds.
INSERT INTO ECHO (ID_ECHO, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, TYPE, CONSUMPTION, STARTPHASE, WAITPHASEFROM, WAITPHASETO, SHOWPHASEFROM, SHOWPHASETO) VALUES
(1, 'echo1.png', 0, 980, 5, 1, 0.5, 3, 4, 8, 2, 3),  -- Pocket echo sounder
(2, 'echo2.png', 0, 2800, 15, 2, 0.4, 3, 3, 6, 2, 4),  -- Treasure finder
(3, 'echo3.png', 600, 0, 25, 1, 0.25, 2, 2, 5, 3, 4),  -- Pro sonar
(4, 'echo4.png', 1200, 0, 35, 2, 0.2, 2, 2, 4, 3, 5);  -- Deep sonar
