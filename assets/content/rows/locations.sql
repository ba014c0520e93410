-- Locations. IMG_DIR is the art folder of the location (background sheets); IMG_FILE its icon.
INSERT INTO LOCATION (ID_LOC, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, IMG_DIR) VALUES
(1, 'location_1.png', 0, 0, 1, 'locations/1'),  -- Willow Pond
(2, 'location_2.png', 0, 1000, 4, 'locations/2'),  -- Golden River Bend
(3, 'location_3.png', 0, 1600, 8, 'locations/3'),  -- Flood Meadows
(4, 'location_4.png', 0, 2400, 12, 'locations/4'),  -- Snowbound Lake
(5, 'location_5.png', 0, 4000, 17, 'locations/5'),  -- Seagull Bay
(6, 'location_6.png', 0, 6800, 22, 'locations/6'),  -- Mountain Stream
(7, 'location_7.png', 0, 11000, 27, 'locations/7'),  -- Great Reservoir
(8, 'location_8.png', 0, 19000, 32, 'locations/8'),  -- Reed Delta
(9, 'location_9.png', 0, 36000, 38, 'locations/9'),  -- Northern Fjord
(10, 'location_10.png', 0, 67000, 44, 'locations/10');  -- Jungle River

-- Who lives where. OCCURRENCE is how often a species bites relative to the other fish there (1 .. 20; the
-- commonest fish of each water is 20). Each fish gets int(OCCURRENCE x 100) entries in the bite pool and
-- each collection item ceil(H x CHANCE) after them, so the pool must hold hundreds of fish entries for the
-- rounding up of the items not to matter, even where the bait, the hook or the level lets one rare species
-- bite alone;
-- WEIGHT_MAX_PERCENT caps the species' weight at this water (a pond carp stays small).
INSERT INTO POPULATION (ID_LOC, ID_FISH, OCCURRENCE, WEIGHT_MAX_PERCENT) VALUES
(1, 1, 20, 60),  -- Willow Pond: Crucian carp
(1, 2, 20, 50),  -- Willow Pond: Roach
(1, 3, 13.4, 40),  -- Willow Pond: Perch
(1, 7, 16.6, 100),  -- Willow Pond: Bleak
(1, 5, 10, 100),  -- Willow Pond: Gudgeon
(1, 13, 13.4, 60),  -- Willow Pond: Rudd
(1, 4, 6.6, 45),  -- Willow Pond: Tench
(1, 11, 3.4, 12),  -- Willow Pond: Common carp
(2, 2, 20, 80),  -- Golden River Bend: Roach
(2, 7, 12, 100),  -- Golden River Bend: Bleak
(2, 6, 20, 60),  -- Golden River Bend: Common bream
(2, 12, 16, 100),  -- Golden River Bend: Silver bream
(2, 3, 12, 70),  -- Golden River Bend: Perch
(2, 8, 6.4, 35),  -- Golden River Bend: Northern pike
(2, 10, 9.6, 50),  -- Golden River Bend: Chub
(2, 14, 8, 50),  -- Golden River Bend: Ide
(2, 18, 4.8, 40),  -- Golden River Bend: Asp
(2, 9, 4, 30),  -- Golden River Bend: Zander
(2, 17, 8, 100),  -- Golden River Bend: Ruffe
(2, 5, 8, 100),  -- Golden River Bend: Gudgeon
(3, 4, 20, 100),  -- Flood Meadows: Tench
(3, 1, 20, 100),  -- Flood Meadows: Crucian carp
(3, 13, 16, 100),  -- Flood Meadows: Rudd
(3, 8, 8, 50),  -- Flood Meadows: Northern pike
(3, 11, 9.6, 40),  -- Flood Meadows: Common carp
(3, 19, 18, 35),  -- Flood Meadows: Grass carp
(3, 14, 8, 80),  -- Flood Meadows: Ide
(3, 41, 5.6, 60),  -- Flood Meadows: European eel
(3, 3, 8, 80),  -- Flood Meadows: Perch
(4, 15, 20, 80),  -- Snowbound Lake: Burbot
(4, 3, 16, 100),  -- Snowbound Lake: Perch
(4, 8, 9.6, 70),  -- Snowbound Lake: Northern pike
(4, 9, 8, 60),  -- Snowbound Lake: Zander
(4, 2, 16, 100),  -- Snowbound Lake: Roach
(4, 17, 16, 100),  -- Snowbound Lake: Ruffe
(4, 22, 20, 100),  -- Snowbound Lake: Vendace
(4, 25, 12, 90),  -- Snowbound Lake: European whitefish
(5, 33, 16.6, 100),  -- Seagull Bay: European flounder
(5, 31, 20, 100),  -- Seagull Bay: Atlantic herring
(5, 32, 16.6, 100),  -- Seagull Bay: Atlantic mackerel
(5, 34, 10, 100),  -- Seagull Bay: Thinlip grey mullet
(5, 35, 10, 100),  -- Seagull Bay: Garfish
(5, 36, 6.6, 80),  -- Seagull Bay: European sea bass
(5, 41, 3.4, 100),  -- Seagull Bay: European eel
(6, 24, 20, 100),  -- Mountain Stream: Brown trout
(6, 27, 20, 100),  -- Mountain Stream: Grayling
(6, 28, 12, 100),  -- Mountain Stream: Rainbow trout
(6, 26, 16, 100),  -- Mountain Stream: Nase
(6, 16, 12, 100),  -- Mountain Stream: Barbel
(6, 10, 9.6, 100),  -- Mountain Stream: Chub
(6, 29, 3.2, 70),  -- Mountain Stream: Huchen
(7, 9, 15, 100),  -- Great Reservoir: Zander
(7, 8, 10, 100),  -- Great Reservoir: Northern pike
(7, 6, 20, 100),  -- Great Reservoir: Common bream
(7, 46, 15, 80),  -- Great Reservoir: Silver carp
(7, 30, 10, 80),  -- Great Reservoir: Bighead carp
(7, 21, 6, 50),  -- Great Reservoir: Wels catfish
(7, 18, 10, 100),  -- Great Reservoir: Asp
(7, 11, 10, 80),  -- Great Reservoir: Common carp
(8, 20, 20, 100),  -- Reed Delta: Sterlet
(8, 40, 8, 80),  -- Reed Delta: Russian sturgeon
(8, 49, 15, 100),  -- Reed Delta: Northern snakehead
(8, 21, 10, 100),  -- Reed Delta: Wels catfish
(8, 11, 15, 100),  -- Reed Delta: Common carp
(8, 19, 12, 100),  -- Reed Delta: Grass carp
(8, 41, 10, 100),  -- Reed Delta: European eel
(8, 13, 15, 100),  -- Reed Delta: Rudd
(8, 1, 15, 100),  -- Reed Delta: Crucian carp
(9, 31, 20, 100),  -- Northern Fjord: Atlantic herring
(9, 37, 16, 100),  -- Northern Fjord: Atlantic cod
(9, 51, 16, 100),  -- Northern Fjord: Saithe
(9, 52, 12, 100),  -- Northern Fjord: Sea trout
(9, 23, 8, 100),  -- Northern Fjord: Atlantic salmon
(9, 38, 9.6, 100),  -- Northern Fjord: Arctic char
(9, 50, 6.4, 100),  -- Northern Fjord: Atlantic wolffish
(9, 44, 4, 100),  -- Northern Fjord: Atlantic halibut
(10, 39, 20, 100),  -- Jungle River: Red-bellied piranha
(10, 42, 13.4, 100),  -- Jungle River: Peacock bass
(10, 43, 10, 100),  -- Jungle River: Silver arowana
(10, 45, 10, 100),  -- Jungle River: Tambaqui
(10, 48, 6.6, 100),  -- Jungle River: Redtail catfish
(10, 53, 6.6, 100),  -- Jungle River: Golden dorado
(10, 54, 6.6, 100),  -- Jungle River: Payara
(10, 47, 2.6, 100);  -- Jungle River: Arapaima

-- The map shown in the tackle box.
INSERT INTO MAP (ID_MAP, IMG_FILE) VALUES (1, 'map_1.png');
