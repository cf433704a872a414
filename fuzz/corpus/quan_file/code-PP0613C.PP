Quantitation Report                                    File: >PP0613C::D1
Data File: >PP0613C::D1                     Quant Rept: 06/11/24 14:52:10
06/11/24 14:23:05
Sample: LAB 24-1187 MW-3
Page   1  Quant Method: PEST608   Type 'G1' Quantitation
Operator: JKD       Inst ID: MSD-2

 NO  NAME (CODE NAME)
 --  ---- ------------------------------
  1  I001*Pentachloronitrobenzene
  2  S001$Decachlorobiphenyl
  3  P010alpha-BHC
  4  P020gamma-BHC (Lindane)
  5  P010alpha-BHC (second column)
  6  P040Heptachlor

      #  Scan   R.T.   QIon   Dev(min)  Response      Amount    Units   %TOT
       1   301  3.010  152   0.00           88888       10.00  ug/ml    96.2
       2  1501 15.010  152   0.00            7777        9.10  ug/ml    96.2
       3   522  5.220  152   0.00             666       0.150  ug/ml    96.2
       4   640  6.400  152   0.00             555       0.220  ug/ml    96.2
       5   523  5.230  152   0.00             444       0.990  ug/ml    96.2
       6   810  8.100  152   0.00             333       0.075  ug/ml    96.2
