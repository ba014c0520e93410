-- Baits, sold in packs of QUANTITY; one is used up by every bite. SPINNING marks artificial lures. A pack
-- is sized so that one bait costs at most a third of what a typical catch on it pays at the level it is
-- sold from (the first waters' fish pay 6 to 10 silver, so their baits cost about 2.5 each).
-- Baits 1, 3, 30, 31 and 32 carry the prices the game sets for them at every start.
INSERT INTO BAIT (ID_BAIT, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, QUANTITY, SPINNING) VALUES
(1, 'shop_bait_1.png', 0, 225, 1, 90, 0),  -- Earthworms
(2, 'shop_bait_2.png', 0, 150, 1, 60, 0),  -- Bread
(3, 'shop_bait_3.png', 0, 150, 1, 60, 0),  -- Maggots
(4, 'shop_bait_4.png', 0, 160, 3, 60, 0),  -- Pearl barley
(5, 'shop_bait_5.png', 0, 180, 4, 60, 0),  -- Sweet corn
(6, 'shop_bait_6.png', 0, 180, 4, 70, 0),  -- Bloodworms
(7, 'shop_bait_7.png', 0, 75, 5, 25, 0),  -- Live minnow
(8, 'shop_bait_8.png', 0, 50, 5, 15, 1),  -- Inline spinner
(9, 'shop_bait_9.png', 0, 220, 6, 60, 0),  -- Honey dough
(10, 'shop_bait_10.png', 0, 200, 8, 40, 0),  -- Boilies
(11, 'shop_bait_11.png', 0, 65, 8, 12, 1),  -- Minnow wobbler
(12, 'shop_bait_12.png', 0, 220, 9, 30, 0),  -- Reed shoots
(13, 'shop_bait_13.png', 0, 170, 10, 20, 0),  -- Fish strip
(14, 'shop_bait_14.png', 0, 85, 10, 15, 1),  -- Soft plastic jig
(15, 'shop_bait_15.png', 0, 380, 14, 30, 0),  -- Shrimp
(16, 'shop_bait_16.png', 0, 410, 12, 60, 0),  -- Caddis larvae
(17, 'shop_bait_17.png', 0, 520, 17, 30, 0),  -- Lugworm
(18, 'shop_bait_18.png', 0, 290, 18, 15, 0),  -- Sandeel
(19, 'shop_bait_19.png', 0, 190, 18, 10, 1),  -- Feather rig
(20, 'shop_bait_20.png', 0, 450, 19, 60, 0),  -- Mullet paste
(21, 'shop_bait_21.png', 0, 870, 22, 50, 0),  -- Grasshoppers
(22, 'shop_bait_22.png', 0, 290, 22, 10, 1),  -- Dry flies
(23, 'shop_bait_23.png', 0, 970, 23, 30, 0),  -- Salmon eggs
(24, 'shop_bait_24.png', 0, 490, 27, 10, 1),  -- Heavy spoon
(25, 'shop_bait_25.png', 0, 1600, 28, 30, 0),  -- Plankton mix
(26, 'shop_bait_26.png', 0, 670, 30, 10, 1),  -- Frog lure
(27, 'shop_bait_27.png', 0, 1300, 30, 20, 0),  -- Squid strips
(28, 'shop_bait_28.png', 0, 1200, 32, 15, 0),  -- Crayfish tails
(29, 'shop_bait_29.png', 0, 2300, 38, 15, 0),  -- Crab
(30, 'shop_bait_30.png', 0, 200, 2, 80, 0),  -- Semolina dough
(31, 'shop_bait_31.png', 0, 200, 3, 70, 0),  -- Hemp seed
(32, 'shop_bait_32.png', 0, 175, 3, 70, 0),  -- Green peas
(33, 'shop_bait_33.png', 0, 100, 1, 40, 0),  -- Red worms
(34, 'shop_bait_34.png', 0, 5300, 46, 15, 0),  -- Fallen fruit
(35, 'shop_bait_35.png', 0, 4300, 44, 15, 0),  -- Meat chunks
(36, 'shop_bait_36.png', 0, 1400, 44, 5, 0),  -- Large live bait
(37, 'shop_bait_37.png', 0, 3200, 45, 10, 1);  -- Big crankbait

-- Which fish take which bait.
INSERT INTO FISH_BAIT (ID_FISH, ID_BAIT) VALUES
(1, 1),  -- Crucian carp on Earthworms
(2, 1),  -- Roach on Earthworms
(3, 1),  -- Perch on Earthworms
(4, 1),  -- Tench on Earthworms
(5, 1),  -- Gudgeon on Earthworms
(6, 1),  -- Common bream on Earthworms
(10, 1),  -- Chub on Earthworms
(11, 1),  -- Common carp on Earthworms
(13, 1),  -- Rudd on Earthworms
(14, 1),  -- Ide on Earthworms
(15, 1),  -- Burbot on Earthworms
(16, 1),  -- Barbel on Earthworms
(17, 1),  -- Ruffe on Earthworms
(20, 1),  -- Sterlet on Earthworms
(24, 1),  -- Brown trout on Earthworms
(37, 1),  -- Atlantic cod on Earthworms
(41, 1),  -- European eel on Earthworms
(1, 2),  -- Crucian carp on Bread
(2, 2),  -- Roach on Bread
(6, 2),  -- Common bream on Bread
(7, 2),  -- Bleak on Bread
(10, 2),  -- Chub on Bread
(11, 2),  -- Common carp on Bread
(12, 2),  -- Silver bream on Bread
(13, 2),  -- Rudd on Bread
(14, 2),  -- Ide on Bread
(34, 2),  -- Thinlip grey mullet on Bread
(1, 3),  -- Crucian carp on Maggots
(2, 3),  -- Roach on Maggots
(3, 3),  -- Perch on Maggots
(5, 3),  -- Gudgeon on Maggots
(6, 3),  -- Common bream on Maggots
(7, 3),  -- Bleak on Maggots
(12, 3),  -- Silver bream on Maggots
(13, 3),  -- Rudd on Maggots
(16, 3),  -- Barbel on Maggots
(17, 3),  -- Ruffe on Maggots
(22, 3),  -- Vendace on Maggots
(25, 3),  -- European whitefish on Maggots
(26, 3),  -- Nase on Maggots
(27, 3),  -- Grayling on Maggots
(1, 4),  -- Crucian carp on Pearl barley
(2, 4),  -- Roach on Pearl barley
(4, 4),  -- Tench on Pearl barley
(6, 4),  -- Common bream on Pearl barley
(11, 4),  -- Common carp on Pearl barley
(12, 4),  -- Silver bream on Pearl barley
(1, 5),  -- Crucian carp on Sweet corn
(4, 5),  -- Tench on Sweet corn
(6, 5),  -- Common bream on Sweet corn
(11, 5),  -- Common carp on Sweet corn
(14, 5),  -- Ide on Sweet corn
(19, 5),  -- Grass carp on Sweet corn
(45, 5),  -- Tambaqui on Sweet corn
(1, 6),  -- Crucian carp on Bloodworms
(2, 6),  -- Roach on Bloodworms
(3, 6),  -- Perch on Bloodworms
(7, 6),  -- Bleak on Bloodworms
(12, 6),  -- Silver bream on Bloodworms
(15, 6),  -- Burbot on Bloodworms
(17, 6),  -- Ruffe on Bloodworms
(22, 6),  -- Vendace on Bloodworms
(25, 6),  -- European whitefish on Bloodworms
(3, 7),  -- Perch on Live minnow
(8, 7),  -- Northern pike on Live minnow
(9, 7),  -- Zander on Live minnow
(10, 7),  -- Chub on Live minnow
(15, 7),  -- Burbot on Live minnow
(18, 7),  -- Asp on Live minnow
(21, 7),  -- Wels catfish on Live minnow
(36, 7),  -- European sea bass on Live minnow
(41, 7),  -- European eel on Live minnow
(49, 7),  -- Northern snakehead on Live minnow
(3, 8),  -- Perch on Inline spinner
(8, 8),  -- Northern pike on Inline spinner
(10, 8),  -- Chub on Inline spinner
(14, 8),  -- Ide on Inline spinner
(18, 8),  -- Asp on Inline spinner
(24, 8),  -- Brown trout on Inline spinner
(28, 8),  -- Rainbow trout on Inline spinner
(52, 8),  -- Sea trout on Inline spinner
(1, 9),  -- Crucian carp on Honey dough
(6, 9),  -- Common bream on Honey dough
(10, 9),  -- Chub on Honey dough
(11, 9),  -- Common carp on Honey dough
(12, 9),  -- Silver bream on Honey dough
(34, 9),  -- Thinlip grey mullet on Honey dough
(46, 9),  -- Silver carp on Honey dough
(4, 10),  -- Tench on Boilies
(6, 10),  -- Common bream on Boilies
(11, 10),  -- Common carp on Boilies
(19, 10),  -- Grass carp on Boilies
(30, 10),  -- Bighead carp on Boilies
(46, 10),  -- Silver carp on Boilies
(3, 11),  -- Perch on Minnow wobbler
(8, 11),  -- Northern pike on Minnow wobbler
(9, 11),  -- Zander on Minnow wobbler
(10, 11),  -- Chub on Minnow wobbler
(18, 11),  -- Asp on Minnow wobbler
(24, 11),  -- Brown trout on Minnow wobbler
(29, 11),  -- Huchen on Minnow wobbler
(36, 11),  -- European sea bass on Minnow wobbler
(42, 11),  -- Peacock bass on Minnow wobbler
(19, 12),  -- Grass carp on Reed shoots
(45, 12),  -- Tambaqui on Reed shoots
(9, 13),  -- Zander on Fish strip
(15, 13),  -- Burbot on Fish strip
(21, 13),  -- Wels catfish on Fish strip
(37, 13),  -- Atlantic cod on Fish strip
(41, 13),  -- European eel on Fish strip
(44, 13),  -- Atlantic halibut on Fish strip
(48, 13),  -- Redtail catfish on Fish strip
(50, 13),  -- Atlantic wolffish on Fish strip
(51, 13),  -- Saithe on Fish strip
(3, 14),  -- Perch on Soft plastic jig
(8, 14),  -- Northern pike on Soft plastic jig
(9, 14),  -- Zander on Soft plastic jig
(36, 14),  -- European sea bass on Soft plastic jig
(37, 14),  -- Atlantic cod on Soft plastic jig
(49, 14),  -- Northern snakehead on Soft plastic jig
(51, 14),  -- Saithe on Soft plastic jig
(15, 15),  -- Burbot on Shrimp
(25, 15),  -- European whitefish on Shrimp
(31, 15),  -- Atlantic herring on Shrimp
(32, 15),  -- Atlantic mackerel on Shrimp
(33, 15),  -- European flounder on Shrimp
(34, 15),  -- Thinlip grey mullet on Shrimp
(36, 15),  -- European sea bass on Shrimp
(38, 15),  -- Arctic char on Shrimp
(41, 15),  -- European eel on Shrimp
(2, 16),  -- Roach on Caddis larvae
(16, 16),  -- Barbel on Caddis larvae
(22, 16),  -- Vendace on Caddis larvae
(24, 16),  -- Brown trout on Caddis larvae
(25, 16),  -- European whitefish on Caddis larvae
(26, 16),  -- Nase on Caddis larvae
(27, 16),  -- Grayling on Caddis larvae
(28, 16),  -- Rainbow trout on Caddis larvae
(33, 17),  -- European flounder on Lugworm
(34, 17),  -- Thinlip grey mullet on Lugworm
(36, 17),  -- European sea bass on Lugworm
(37, 17),  -- Atlantic cod on Lugworm
(41, 17),  -- European eel on Lugworm
(44, 17),  -- Atlantic halibut on Lugworm
(50, 17),  -- Atlantic wolffish on Lugworm
(23, 18),  -- Atlantic salmon on Sandeel
(32, 18),  -- Atlantic mackerel on Sandeel
(35, 18),  -- Garfish on Sandeel
(36, 18),  -- European sea bass on Sandeel
(37, 18),  -- Atlantic cod on Sandeel
(44, 18),  -- Atlantic halibut on Sandeel
(51, 18),  -- Saithe on Sandeel
(52, 18),  -- Sea trout on Sandeel
(31, 19),  -- Atlantic herring on Feather rig
(32, 19),  -- Atlantic mackerel on Feather rig
(35, 19),  -- Garfish on Feather rig
(36, 19),  -- European sea bass on Feather rig
(51, 19),  -- Saithe on Feather rig
(1, 20),  -- Crucian carp on Mullet paste
(2, 20),  -- Roach on Mullet paste
(11, 20),  -- Common carp on Mullet paste
(12, 20),  -- Silver bream on Mullet paste
(34, 20),  -- Thinlip grey mullet on Mullet paste
(10, 21),  -- Chub on Grasshoppers
(14, 21),  -- Ide on Grasshoppers
(18, 21),  -- Asp on Grasshoppers
(24, 21),  -- Brown trout on Grasshoppers
(26, 21),  -- Nase on Grasshoppers
(27, 21),  -- Grayling on Grasshoppers
(28, 21),  -- Rainbow trout on Grasshoppers
(24, 22),  -- Brown trout on Dry flies
(27, 22),  -- Grayling on Dry flies
(28, 22),  -- Rainbow trout on Dry flies
(38, 22),  -- Arctic char on Dry flies
(52, 22),  -- Sea trout on Dry flies
(16, 23),  -- Barbel on Salmon eggs
(20, 23),  -- Sterlet on Salmon eggs
(23, 23),  -- Atlantic salmon on Salmon eggs
(24, 23),  -- Brown trout on Salmon eggs
(27, 23),  -- Grayling on Salmon eggs
(28, 23),  -- Rainbow trout on Salmon eggs
(38, 23),  -- Arctic char on Salmon eggs
(52, 23),  -- Sea trout on Salmon eggs
(8, 24),  -- Northern pike on Heavy spoon
(9, 24),  -- Zander on Heavy spoon
(18, 24),  -- Asp on Heavy spoon
(23, 24),  -- Atlantic salmon on Heavy spoon
(29, 24),  -- Huchen on Heavy spoon
(42, 24),  -- Peacock bass on Heavy spoon
(52, 24),  -- Sea trout on Heavy spoon
(53, 24),  -- Golden dorado on Heavy spoon
(54, 24),  -- Payara on Heavy spoon
(30, 25),  -- Bighead carp on Plankton mix
(46, 25),  -- Silver carp on Plankton mix
(8, 26),  -- Northern pike on Frog lure
(21, 26),  -- Wels catfish on Frog lure
(42, 26),  -- Peacock bass on Frog lure
(43, 26),  -- Silver arowana on Frog lure
(49, 26),  -- Northern snakehead on Frog lure
(21, 27),  -- Wels catfish on Squid strips
(37, 27),  -- Atlantic cod on Squid strips
(40, 27),  -- Russian sturgeon on Squid strips
(44, 27),  -- Atlantic halibut on Squid strips
(48, 27),  -- Redtail catfish on Squid strips
(50, 27),  -- Atlantic wolffish on Squid strips
(51, 27),  -- Saithe on Squid strips
(16, 28),  -- Barbel on Crayfish tails
(20, 28),  -- Sterlet on Crayfish tails
(21, 28),  -- Wels catfish on Crayfish tails
(40, 28),  -- Russian sturgeon on Crayfish tails
(41, 28),  -- European eel on Crayfish tails
(49, 28),  -- Northern snakehead on Crayfish tails
(50, 28),  -- Atlantic wolffish on Crayfish tails
(37, 29),  -- Atlantic cod on Crab
(44, 29),  -- Atlantic halibut on Crab
(50, 29),  -- Atlantic wolffish on Crab
(1, 30),  -- Crucian carp on Semolina dough
(2, 30),  -- Roach on Semolina dough
(6, 30),  -- Common bream on Semolina dough
(7, 30),  -- Bleak on Semolina dough
(12, 30),  -- Silver bream on Semolina dough
(13, 30),  -- Rudd on Semolina dough
(1, 31),  -- Crucian carp on Hemp seed
(2, 31),  -- Roach on Hemp seed
(4, 31),  -- Tench on Hemp seed
(11, 31),  -- Common carp on Hemp seed
(13, 31),  -- Rudd on Hemp seed
(1, 32),  -- Crucian carp on Green peas
(4, 32),  -- Tench on Green peas
(6, 32),  -- Common bream on Green peas
(11, 32),  -- Common carp on Green peas
(14, 32),  -- Ide on Green peas
(1, 33),  -- Crucian carp on Red worms
(2, 33),  -- Roach on Red worms
(3, 33),  -- Perch on Red worms
(4, 33),  -- Tench on Red worms
(5, 33),  -- Gudgeon on Red worms
(13, 33),  -- Rudd on Red worms
(43, 34),  -- Silver arowana on Fallen fruit
(45, 34),  -- Tambaqui on Fallen fruit
(48, 34),  -- Redtail catfish on Fallen fruit
(39, 35),  -- Red-bellied piranha on Meat chunks
(45, 35),  -- Tambaqui on Meat chunks
(47, 35),  -- Arapaima on Meat chunks
(48, 35),  -- Redtail catfish on Meat chunks
(54, 35),  -- Payara on Meat chunks
(42, 36),  -- Peacock bass on Large live bait
(43, 36),  -- Silver arowana on Large live bait
(47, 36),  -- Arapaima on Large live bait
(48, 36),  -- Redtail catfish on Large live bait
(53, 36),  -- Golden dorado on Large live bait
(54, 36),  -- Payara on Large live bait
(39, 37),  -- Red-bellied piranha on Big crankbait
(42, 37),  -- Peacock bass on Big crankbait
(43, 37),  -- Silver arowana on Big crankbait
(53, 37),  -- Golden dorado on Big crankbait
(54, 37);  -- Payara on Big crankbait

-- Groundbait thrown in at a location: it starts working after TIME_WAIT seconds and lasts TIME_LIFE seconds.
-- ATTRACTION (0..1) lifts the lightest weight that bites; FISH_LURE.ATTRACTION multiplies how often that
-- species bites while the groundbait works.
INSERT INTO LURE (ID_LURE, IMG_FILE, PRICE_GOLD, PRICE_SILVER, FISHER_LEVEL, TIME_WAIT, TIME_LIFE, ATTRACTION) VALUES
(1, 'shop_lure_1.png', 0, 100, 1, 20, 900, 0.05),  -- Crumb groundbait
(2, 'shop_lure_2.png', 0, 120, 4, 30, 900, 0.08),  -- Sweet corn feed
(3, 'shop_lure_3.png', 0, 150, 6, 30, 1200, 0.08),  -- Maggot and clay balls
(4, 'shop_lure_4.png', 0, 200, 9, 60, 1500, 0.12),  -- Boilie bed
(5, 'shop_lure_5.png', 0, 220, 10, 20, 900, 0.1),  -- Predator scent
(6, 'shop_lure_6.png', 0, 270, 12, 30, 1200, 0.08),  -- Winter bloodworm mix
(7, 'shop_lure_7.png', 0, 460, 17, 30, 900, 0.1),  -- Fish oil chum
(8, 'shop_lure_8.png', 0, 770, 22, 40, 1200, 0.12),  -- River feeder mix
(9, 'shop_lure_9.png', 0, 1400, 28, 40, 1200, 0.12),  -- Plankton cloud
(10, 'shop_lure_10.png', 0, 1800, 30, 60, 1500, 0.15),  -- Blood and liver mix
(11, 'shop_lure_11.png', 0, 4100, 38, 40, 1200, 0.15),  -- Fjord chum
(12, 'shop_lure_12.png', 0, 7700, 44, 40, 1200, 0.15);  -- Jungle fruit mash

INSERT INTO FISH_LURE (ID_FISH, ID_LURE, ATTRACTION) VALUES
(1, 1, 2.0),  -- Crucian carp to Crumb groundbait
(2, 1, 2.0),  -- Roach to Crumb groundbait
(13, 1, 1.8),  -- Rudd to Crumb groundbait
(7, 1, 1.5),  -- Bleak to Crumb groundbait
(6, 1, 1.5),  -- Common bream to Crumb groundbait
(4, 1, 1.5),  -- Tench to Crumb groundbait
(12, 1, 1.6),  -- Silver bream to Crumb groundbait
(11, 2, 2.2),  -- Common carp to Sweet corn feed
(4, 2, 1.8),  -- Tench to Sweet corn feed
(1, 2, 1.8),  -- Crucian carp to Sweet corn feed
(6, 2, 1.6),  -- Common bream to Sweet corn feed
(12, 2, 1.5),  -- Silver bream to Sweet corn feed
(2, 3, 2.0),  -- Roach to Maggot and clay balls
(6, 3, 1.8),  -- Common bream to Maggot and clay balls
(14, 3, 1.7),  -- Ide to Maggot and clay balls
(10, 3, 1.6),  -- Chub to Maggot and clay balls
(5, 3, 2.0),  -- Gudgeon to Maggot and clay balls
(17, 3, 1.5),  -- Ruffe to Maggot and clay balls
(11, 4, 2.5),  -- Common carp to Boilie bed
(19, 4, 2.2),  -- Grass carp to Boilie bed
(4, 4, 1.6),  -- Tench to Boilie bed
(6, 4, 1.4),  -- Common bream to Boilie bed
(8, 5, 2.0),  -- Northern pike to Predator scent
(9, 5, 2.0),  -- Zander to Predator scent
(3, 5, 1.8),  -- Perch to Predator scent
(18, 5, 1.6),  -- Asp to Predator scent
(15, 5, 1.6),  -- Burbot to Predator scent
(3, 6, 1.8),  -- Perch to Winter bloodworm mix
(17, 6, 2.0),  -- Ruffe to Winter bloodworm mix
(22, 6, 2.2),  -- Vendace to Winter bloodworm mix
(25, 6, 1.8),  -- European whitefish to Winter bloodworm mix
(2, 6, 1.6),  -- Roach to Winter bloodworm mix
(15, 6, 1.5),  -- Burbot to Winter bloodworm mix
(32, 7, 2.2),  -- Atlantic mackerel to Fish oil chum
(31, 7, 2.2),  -- Atlantic herring to Fish oil chum
(35, 7, 1.8),  -- Garfish to Fish oil chum
(36, 7, 1.6),  -- European sea bass to Fish oil chum
(34, 7, 1.8),  -- Thinlip grey mullet to Fish oil chum
(33, 7, 1.5),  -- European flounder to Fish oil chum
(16, 8, 2.0),  -- Barbel to River feeder mix
(26, 8, 2.0),  -- Nase to River feeder mix
(10, 8, 1.6),  -- Chub to River feeder mix
(27, 8, 1.6),  -- Grayling to River feeder mix
(24, 8, 1.4),  -- Brown trout to River feeder mix
(28, 8, 1.4),  -- Rainbow trout to River feeder mix
(46, 9, 2.5),  -- Silver carp to Plankton cloud
(30, 9, 2.5),  -- Bighead carp to Plankton cloud
(21, 10, 2.2),  -- Wels catfish to Blood and liver mix
(41, 10, 1.8),  -- European eel to Blood and liver mix
(20, 10, 1.8),  -- Sterlet to Blood and liver mix
(40, 10, 1.8),  -- Russian sturgeon to Blood and liver mix
(49, 10, 1.6),  -- Northern snakehead to Blood and liver mix
(37, 11, 2.0),  -- Atlantic cod to Fjord chum
(51, 11, 2.0),  -- Saithe to Fjord chum
(44, 11, 1.8),  -- Atlantic halibut to Fjord chum
(50, 11, 1.6),  -- Atlantic wolffish to Fjord chum
(31, 11, 1.8),  -- Atlantic herring to Fjord chum
(23, 11, 1.4),  -- Atlantic salmon to Fjord chum
(39, 12, 2.0),  -- Red-bellied piranha to Jungle fruit mash
(45, 12, 2.0),  -- Tambaqui to Jungle fruit mash
(48, 12, 1.6),  -- Redtail catfish to Jungle fruit mash
(47, 12, 1.5),  -- Arapaima to Jungle fruit mash
(54, 12, 1.5);  -- Payara to Jungle fruit mash
