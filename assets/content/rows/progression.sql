-- Experience each level asks for (counted from 0 again after every level-up; a level-up needs strictly
-- more). Levels 1 to 9 are short, so that the first level-up comes within about 2.5 minutes of play and
-- level 5 within about 25; from level 10 on each level is the experience a casual player earns per minute
-- at that level (measured by scripts/balance from prepared profiles at levels 10, 12, 16, 20, 25, 30, 35,
-- 40, 45 and 49, on the newest water with that level's tackle and the best-paying bait, and interpolated
-- between them) times 45 minutes at level 10 rising to 65 at level 49, never less than the level before;
-- so level 50 comes after about 40 hours of play and no level takes more than 3 % of the way.
INSERT INTO FISHER_LEVEL (ID_FISHER_LEVEL, EXPERIENCE) VALUES
(1, 40),
(2, 82),
(3, 120),
(4, 190),
(5, 280),
(6, 420),
(7, 560),
(8, 700),
(9, 840),
(10, 1800),
(11, 2300),
(12, 3000),
(13, 3100),
(14, 3200),
(15, 3300),
(16, 3400),
(17, 3900),
(18, 4600),
(19, 5400),
(20, 6400),
(21, 7200),
(22, 8100),
(23, 9100),
(24, 10000),
(25, 11000),
(26, 14000),
(27, 17000),
(28, 20000),
(29, 24000),
(30, 29000),
(31, 31000),
(32, 32000),
(33, 34000),
(34, 36000),
(35, 38000),
(36, 43000),
(37, 49000),
(38, 56000),
(39, 65000),
(40, 74000),
(41, 88000),
(42, 110000),
(43, 130000),
(44, 150000),
(45, 180000),
(46, 200000),
(47, 210000),
(48, 230000),
(49, 250000),
(50, 260000);

-- Books: bought within their level range, each copy adds EXPERIENCE at once. TIME_WAIT is the reading
-- time in seconds and PRICE_GOLD_TIME the gold that skips it.
INSERT INTO BOOK (ID_BOOK, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, FISHER_LEVEL_MAX, PRICE_GOLD_TIME, TIME_WAIT, EXPERIENCE) VALUES
(1, 'shop_book_1.png', 0, 200, 1, 6, 0, 600, 25),  -- The Angler's Primer
(2, 'shop_book_2.png', 0, 360, 5, 12, 0, 1200, 45),  -- Still Water Secrets
(3, 'shop_book_3.png', 0, 880, 10, 18, 0, 1800, 110),  -- Predator Tactics
(4, 'shop_book_4.png', 0, 2240, 16, 25, 0, 2400, 280),  -- Sea Angling Handbook
(5, 'shop_book_5.png', 0, 5440, 22, 32, 0, 3000, 680),  -- The River Keeper's Notes
(6, 'shop_book_6.png', 0, 16000, 30, 40, 0, 3600, 2000),  -- Giants of the Deep
(7, 'shop_book_7.png', 0, 46400, 38, 50, 0, 4200, 5800);  -- The Expedition Journal

-- Quests run in id order and start again from the first after the last. Each one asks for fish a player
-- can already catch when the quest comes up; EXPIRIENCE is sized so that the next quest's fish is within
-- reach. PRICE_GOLD is the gold that would skip the whole quest. BONUS_ID is an item of the tackle kind
-- that ID_TABLE names in TABLE_NAMES.
INSERT INTO QUEST (ID_QUEST, ID_FISH, COUNT_FISH, PRICE_GOLD, EXPIRIENCE, BONUS_ID, ID_TABLE) VALUES
(1, 1, 3, 32, 35, 32, 1),  -- Crucian carp, level 1
(2, 2, 5, 52, 35, 2, 4),  -- Roach, level 1
(3, 3, 3, 32, 35, 1, 6),  -- Perch, level 1
(4, 13, 5, 54, 40, 2, 5),  -- Rudd, level 2
(5, 4, 3, 36, 40, 2, 3),  -- Tench, level 3
(6, 6, 5, 58, 50, 9, 1),  -- Common bream, level 4
(7, 8, 2, 30, 65, 3, 4),  -- Northern pike, level 5
(8, 10, 3, 40, 96, 3, 6),  -- Chub, level 5
(9, 11, 2, 32, 75, 4, 7),  -- Common carp, level 6
(10, 14, 3, 42, 874, 5, 8),  -- Ide, level 6
(11, 18, 2, 36, 885, 14, 1),  -- Asp, level 8
(12, 19, 2, 38, 1343, 5, 4),  -- Grass carp, level 9
(13, 9, 3, 50, 2014, 6, 6),  -- Zander, level 10
(14, 41, 3, 52, 3017, 5, 5),  -- European eel, level 11
(15, 15, 3, 54, 4602, 3, 3),  -- Burbot, level 12
(16, 22, 8, 106, 5417, 15, 1),  -- Vendace, level 13
(17, 25, 4, 68, 290, 6, 4),  -- European whitefish, level 14
(18, 15, 5, 74, 210, 6, 6),  -- Burbot, level 12
(19, 8, 4, 50, 19914, 3, 7),  -- Northern pike, level 5
(20, 33, 4, 74, 8305, 8, 8),  -- European flounder, level 17
(21, 31, 8, 116, 520, 20, 1),  -- Atlantic herring, level 18
(22, 32, 5, 86, 8256, 7, 4),  -- Atlantic mackerel, level 18
(23, 34, 4, 78, 9753, 7, 6),  -- Thinlip grey mullet, level 19
(24, 35, 3, 70, 11818, 7, 5),  -- Garfish, level 20
(25, 36, 3, 72, 12737, 4, 3),  -- European sea bass, level 21
(26, 24, 4, 84, 940, 23, 1),  -- Brown trout, level 22
(27, 16, 3, 74, 12382, 7, 4),  -- Barbel, level 22
(28, 28, 3, 76, 15671, 8, 6),  -- Rainbow trout, level 23
(29, 27, 4, 88, 1300, 8, 7),  -- Grayling, level 24
(30, 24, 6, 104, 940, 10, 8),  -- Brown trout, level 22
(31, 16, 5, 94, 940, 23, 1),  -- Barbel, level 22
(32, 9, 5, 70, 79192, 5, 4),  -- Zander, level 10
(33, 46, 3, 86, 2100, 10, 6),  -- Silver carp, level 28
(34, 29, 1, 66, 24056, 10, 5),  -- Huchen, level 28
(35, 30, 2, 78, 29521, 5, 3),  -- Bighead carp, level 29
(36, 21, 1, 70, 2800, 28, 1),  -- Wels catfish, level 30
(37, 46, 5, 106, 65857, 10, 4),  -- Silver carp, level 28
(38, 20, 4, 104, 39941, 10, 6),  -- Sterlet, level 32
(39, 49, 3, 96, 44086, 11, 7),  -- Northern snakehead, level 33
(40, 40, 2, 88, 4900, 14, 8),  -- Russian sturgeon, level 34
(41, 21, 2, 80, 2800, 28, 1),  -- Wels catfish, level 30
(42, 20, 6, 124, 226284, 11, 4),  -- Sterlet, level 32
(43, 37, 4, 116, 8000, 11, 6),  -- Atlantic cod, level 38
(44, 23, 2, 96, 64371, 12, 5),  -- Atlantic salmon, level 38
(45, 38, 3, 108, 9100, 6, 3),  -- Arctic char, level 39
(46, 52, 3, 108, 71391, 29, 1),  -- Sea trout, level 39
(47, 51, 4, 120, 91121, 13, 4),  -- Saithe, level 40
(48, 50, 2, 102, 98441, 11, 6),  -- Atlantic wolffish, level 41
(49, 44, 1, 94, 13000, 13, 7),  -- Atlantic halibut, level 42
(50, 37, 6, 136, 232252, 14, 8),  -- Atlantic cod, level 38
(51, 39, 8, 168, 133201, 34, 1),  -- Red-bellied piranha, level 44
(52, 42, 3, 120, 156761, 14, 4),  -- Peacock bass, level 45
(53, 43, 2, 112, 22000, 12, 6),  -- Silver arowana, level 46
(54, 45, 2, 112, 152941, 14, 5),  -- Tambaqui, level 46
(55, 53, 2, 114, 24000, 6, 3),  -- Golden dorado, level 47
(56, 48, 2, 114, 159741, 34, 1),  -- Redtail catfish, level 47
(57, 54, 2, 116, 216861, 14, 4),  -- Payara, level 48
(58, 47, 1, 108, 31000, 12, 6),  -- Arapaima, level 49
(59, 47, 2, 118, 31000, 14, 7);  -- Arapaima, level 49

-- Tackle kinds a quest can give as its bonus (the player's table is FISHER_ followed by NAME).
INSERT INTO TABLE_NAMES (ID_TABLE, NAME, NAME_ID) VALUES
(1, 'BAIT', 'ID_BAIT'),
(2, 'BOAT', 'ID_BOAT'),
(3, 'FLOAT', 'ID_FLOAT'),
(4, 'HOOK', 'ID_HOOK'),
(5, 'LINE', 'ID_LINE'),
(6, 'LURE', 'ID_LURE'),
(7, 'REEL', 'ID_REEL'),
(8, 'ROD', 'ID_ROD');
