-- Fish species. Weights in grams, lengths (SIZE) in centimetres. ACTIVITY 1..10, AGGRESSIVE 0..1 (how hard
-- the fish fights), FISHER_LEVEL the first level at which it bites, PRICE_SILVER the silver (and experience)
-- of a fish of minimum weight; a fish of maximum weight pays twice. Names and descriptions are per language.
INSERT INTO FISH (ID_FISH, IMG_FILE, WEIGHT_MIN, WEIGHT_MAX, SIZE_MIN, SIZE_MAX, ACTIVITY, AGGRESSIVE, FISHER_LEVEL, PRICE_SILVER) VALUES
(1, 'fish_1.png', 50, 2500, 10, 45, 4, 0.25, 1, 9),  -- Crucian carp
(2, 'fish_2.png', 30, 1800, 10, 45, 6, 0.2, 1, 9),  -- Roach
(3, 'fish_3.png', 40, 2500, 12, 50, 7, 0.55, 1, 9),  -- Perch
(4, 'fish_4.png', 200, 4500, 20, 60, 3, 0.35, 3, 12),  -- Tench
(5, 'fish_5.png', 10, 150, 8, 20, 5, 0.15, 2, 7),  -- Gudgeon
(6, 'fish_6.png', 300, 6000, 25, 75, 3, 0.2, 4, 14),  -- Common bream
(7, 'fish_7.png', 5, 80, 8, 20, 8, 0.1, 1, 6),  -- Bleak
(8, 'fish_8.png', 500, 20000, 35, 130, 6, 0.8, 5, 18),  -- Northern pike
(9, 'fish_9.png', 400, 12000, 35, 100, 5, 0.7, 10, 29),  -- Zander
(10, 'fish_10.png', 150, 4000, 20, 60, 6, 0.5, 5, 15),  -- Chub
(11, 'fish_11.png', 500, 25000, 30, 100, 4, 0.6, 6, 21),  -- Common carp
(12, 'fish_12.png', 50, 800, 12, 35, 5, 0.2, 4, 11),  -- Silver bream
(13, 'fish_13.png', 30, 1500, 10, 40, 6, 0.25, 2, 10),  -- Rudd
(14, 'fish_14.png', 200, 4000, 25, 70, 6, 0.45, 6, 17),  -- Ide
(15, 'fish_15.png', 200, 6000, 25, 90, 3, 0.5, 12, 33),  -- Burbot
(16, 'fish_16.png', 300, 8000, 30, 90, 5, 0.65, 22, 97),  -- Barbel
(17, 'fish_17.png', 10, 200, 8, 22, 6, 0.3, 12, 19),  -- Ruffe
(18, 'fish_18.png', 500, 9000, 35, 90, 8, 0.75, 8, 23),  -- Asp
(19, 'fish_19.png', 1000, 35000, 40, 130, 5, 0.7, 9, 29),  -- Grass carp
(20, 'fish_20.png', 300, 6000, 30, 100, 4, 0.5, 32, 265),  -- Sterlet
(21, 'fish_21.png', 2000, 120000, 60, 250, 3, 0.9, 30, 295),  -- Wels catfish
(22, 'fish_22.png', 20, 300, 10, 30, 7, 0.15, 13, 23),  -- Vendace
(23, 'fish_23.png', 1500, 25000, 50, 130, 7, 0.85, 38, 585),  -- Atlantic salmon
(24, 'fish_24.png', 150, 8000, 20, 80, 6, 0.65, 22, 97),  -- Brown trout
(25, 'fish_25.png', 200, 4000, 25, 60, 5, 0.3, 14, 38),  -- European whitefish
(26, 'fish_26.png', 200, 2000, 25, 50, 5, 0.35, 23, 89),  -- Nase
(27, 'fish_27.png', 100, 2500, 20, 55, 6, 0.4, 24, 105),  -- Grayling
(28, 'fish_28.png', 200, 9000, 25, 80, 7, 0.7, 23, 110),  -- Rainbow trout
(29, 'fish_29.png', 2000, 40000, 60, 150, 5, 0.85, 28, 215),  -- Huchen
(30, 'fish_30.png', 2000, 40000, 50, 140, 3, 0.55, 29, 240),  -- Bighead carp
(31, 'fish_31.png', 80, 700, 18, 40, 8, 0.2, 18, 45),  -- Atlantic herring
(32, 'fish_32.png', 150, 2000, 25, 55, 9, 0.6, 18, 53),  -- Atlantic mackerel
(33, 'fish_33.png', 150, 2500, 20, 50, 3, 0.3, 17, 49),  -- European flounder
(34, 'fish_34.png', 300, 3000, 30, 65, 6, 0.45, 19, 62),  -- Thinlip grey mullet
(35, 'fish_35.png', 150, 1300, 40, 90, 8, 0.5, 20, 61),  -- Garfish
(36, 'fish_36.png', 300, 9000, 30, 100, 7, 0.75, 21, 88),  -- European sea bass
(37, 'fish_37.png', 1000, 40000, 40, 150, 4, 0.55, 38, 615),  -- Atlantic cod
(38, 'fish_38.png', 200, 8000, 25, 80, 6, 0.6, 39, 570),  -- Arctic char
(39, 'fish_39.png', 100, 3000, 12, 33, 9, 0.95, 44, 850),  -- Red-bellied piranha
(40, 'fish_40.png', 2000, 60000, 60, 200, 3, 0.6, 34, 420),  -- Russian sturgeon
(41, 'fish_41.png', 150, 4000, 40, 120, 4, 0.6, 11, 28),  -- European eel
(42, 'fish_42.png', 500, 9000, 30, 80, 8, 0.9, 44, 975),  -- Peacock bass
(43, 'fish_43.png', 500, 6000, 40, 100, 6, 0.7, 46, 1140),  -- Silver arowana
(44, 'fish_44.png', 3000, 150000, 60, 250, 3, 0.7, 42, 1060),  -- Atlantic halibut
(45, 'fish_45.png', 2000, 35000, 40, 100, 4, 0.6, 46, 1390),  -- Tambaqui
(46, 'fish_46.png', 1500, 30000, 40, 110, 6, 0.65, 28, 210),  -- Silver carp
(47, 'fish_47.png', 10000, 200000, 100, 300, 3, 0.85, 49, 2250),  -- Arapaima
(48, 'fish_48.png', 2000, 60000, 50, 150, 3, 0.7, 47, 1630),  -- Redtail catfish
(49, 'fish_49.png', 500, 8000, 35, 100, 5, 0.8, 33, 305),  -- Northern snakehead
(50, 'fish_50.png', 1000, 20000, 40, 120, 3, 0.8, 41, 780),  -- Atlantic wolffish
(51, 'fish_51.png', 800, 25000, 40, 120, 7, 0.6, 40, 720),  -- Saithe
(52, 'fish_52.png', 500, 12000, 35, 100, 7, 0.75, 39, 600),  -- Sea trout
(53, 'fish_53.png', 1000, 25000, 40, 100, 9, 0.95, 47, 1500),  -- Golden dorado
(54, 'fish_54.png', 500, 15000, 30, 110, 8, 0.9, 48, 1570);  -- Payara
